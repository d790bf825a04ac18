# The editing rules of the board and the recent-file list, without a window.
vk_add_test(editor_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/boardedit_test.cpp ${CMAKE_CURRENT_LIST_DIR}/recentfiles_test.cpp
  LIBS editor)

# The editor window, offscreen in virtual time; one test writes editor-window.png to the build folder.
vk_add_test(editor_window_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formedit_test.cpp ${CMAKE_SOURCE_DIR}/tests/support/editor_fixtures.h ${CMAKE_CURRENT_LIST_DIR}/user_input.h
  LIBS editor Qt6::Test)
if(TARGET game_pictures)
  add_dependencies(editor_window_tests game_pictures)
endif()
