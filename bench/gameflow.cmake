# A whole scripted round in virtual time, and the spin animation's frame times in real time.
vk_add_game_bench(gameflow_bench ${CMAKE_CURRENT_LIST_DIR}/gameflow_bench.cpp)
