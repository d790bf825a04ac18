# A whole scripted round in virtual time, and the spin animation's frame times in real time.
vk_add_game_bench(spielablauf_bench ${CMAKE_CURRENT_LIST_DIR}/spielablauf_bench.cpp)
