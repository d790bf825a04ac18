# The forms of the program start: their order behind the splash window (writes splash.png to the
# build folder), no timer armed by them, the main window and the editor using exactly those forms,
# and the options' first page and letter style set at the main window's first show.
vk_add_test(appforms_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/appforms_test.cpp
  LIBS app vk_assets Qt6::Test)
vk_needs(appforms_tests game_pictures default_sounds)
