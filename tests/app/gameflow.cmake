# A scripted round through the real main window; writes main-window-round.png to the build folder.
vk_add_test(mainwindow_round_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mainwindow_round_test.cpp
  LIBS app vk_assets Qt6::Test)
vk_needs(mainwindow_round_tests game_pictures default_sounds)
