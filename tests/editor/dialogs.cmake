# The puzzle-file chooser, the password prompt and the range dialog, offscreen in virtual time.
vk_add_test(editor_dialog_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/puzzlefiledialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/passwordprompt_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/deleterange_test.cpp ${CMAKE_SOURCE_DIR}/tests/support/editor_fixtures.h ${CMAKE_CURRENT_LIST_DIR}/user_input.h
  LIBS editor Qt6::Test)
