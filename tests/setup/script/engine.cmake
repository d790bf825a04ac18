# Tests of the install scripts' engine, and vkscript, the runner that the case files go through.
add_library(vk_script_runner STATIC
  ${CMAKE_CURRENT_LIST_DIR}/script_runner.cpp ${CMAKE_CURRENT_LIST_DIR}/script_runner.h)
target_link_libraries(vk_script_runner PUBLIC setup_script)
target_include_directories(vk_script_runner PUBLIC ${CMAKE_CURRENT_LIST_DIR})
vk_warnings(vk_script_runner)

add_executable(vkscript ${CMAKE_CURRENT_LIST_DIR}/vkscript_main.cpp)
target_link_libraries(vkscript PRIVATE vk_script_runner platform)
set_target_properties(vkscript PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
vk_warnings(vkscript)

vk_add_test(setup_script_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scanner_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/parser_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/interpreter_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cases_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/damaged_input_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/script_fixtures.cpp ${CMAKE_CURRENT_LIST_DIR}/script_fixtures.h
  LIBS vk_script_runner)
target_compile_definitions(setup_script_tests PRIVATE VK_VKSCRIPT="$<TARGET_FILE:vkscript>")
add_dependencies(setup_script_tests vkscript)
