# Tests of the install scripts' engine; the case files go through the runner of tests/support
# (vkscript, the same runner with the installer's built-ins, is made in tests/setup).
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
