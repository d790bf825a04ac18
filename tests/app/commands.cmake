# The main window's commands through the real window: editor, command-line file, options, cover.
vk_add_test(mainwindow_command_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/commands_test.cpp
  LIBS app editor Qt6::Test)
