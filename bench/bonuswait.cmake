# The bonus round waiting for the person's solution, as a process of its own on the real screen,
# for bench/bonus-round-cpu.sh to measure from outside.
vk_add_game_bench(vkbonuswait ${CMAKE_CURRENT_LIST_DIR}/bonuswait_main.cpp)
