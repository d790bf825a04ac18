# The bonus round waiting for the person's solution, as a process of its own on the real screen,
# for bench/bonus-round-cpu.sh to measure from outside.
vk_add_game_bench(vkbonuswait ${CMAKE_CURRENT_LIST_DIR}/bonuswait_main.cpp)

# The same blink in a bare Qt window: what the screen costs any program, measured beside the game.
add_executable(vkblinkfloor ${CMAKE_CURRENT_LIST_DIR}/blinkfloor_main.cpp)
target_link_libraries(vkblinkfloor PRIVATE Qt6::Widgets)
vk_warnings(vkblinkfloor)
