# Tests of the install scripts' engine.
vk_add_test(setup_script_tests LABEL setup
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scanner_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/parser_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/script_fixtures.cpp ${CMAKE_CURRENT_LIST_DIR}/script_fixtures.h
  LIBS setup_script)
