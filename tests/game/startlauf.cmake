# The start as the program runs it: vkstartlauf runs the game's start on its real command line,
# offscreen, and prints what is on screen; the tests run it in fresh homes.
add_executable(vkstartlauf ${CMAKE_CURRENT_LIST_DIR}/startlauf_main.cpp)
target_link_libraries(vkstartlauf PRIVATE game editor)
set_target_properties(vkstartlauf PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_compile_definitions(vkstartlauf PRIVATE VK_GAME_FOLDER="${VK_RUNTIME_DIR}")
vk_warnings(vkstartlauf)
foreach(beilage game_pictures default_sounds begriffe hilfe_seiten)
  if(TARGET ${beilage})
    add_dependencies(vkstartlauf ${beilage})
  endif()
endforeach()

vk_add_test(game_startup_run_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startlauf_test.cpp
  LIBS Qt6::Core)
target_compile_definitions(game_startup_run_tests PRIVATE VK_STARTLAUF="$<TARGET_FILE:vkstartlauf>"
                           VK_PUZZLE_FILE="${VK_RUNTIME_DIR}/begriffe.wbr")
add_dependencies(game_startup_run_tests vkstartlauf)
