# Every command of the main window pressed or clicked for real: shortcut keys, menus by their
# access keys, menu items, tool bar buttons; outside a game and in one.
vk_add_test(mainwindow_command_way_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/commandpaths_test.cpp
  LIBS app editor vk_assets Qt6::Test)
vk_needs(mainwindow_command_way_tests game_pictures default_sounds help_pages)
