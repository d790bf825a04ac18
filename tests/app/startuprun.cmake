# The start as the program runs it: vkstartup runs the game's start on its real command line,
# offscreen, and prints what is on screen; the tests run it in fresh homes.
add_executable(vkstartup ${CMAKE_CURRENT_LIST_DIR}/startuprun_main.cpp)
target_link_libraries(vkstartup PRIVATE app)
set_target_properties(vkstartup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_compile_definitions(vkstartup PRIVATE VK_GAME_FOLDER="${VK_RUNTIME_DIR}")
vk_warnings(vkstartup)
vk_needs(vkstartup game_pictures default_sounds default_puzzles help_pages)

vk_add_test(game_startup_run_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startuprun_test.cpp
  LIBS Qt6::Core)
target_compile_definitions(game_startup_run_tests PRIVATE VK_STARTUP_PROGRAM="$<TARGET_FILE:vkstartup>"
                           VK_PUZZLE_FILE="${VK_RUNTIME_DIR}/begriffe.wbr")
add_dependencies(game_startup_run_tests vkstartup)
