# The main window through the round end, the bonus round and the computer players, offscreen in
# virtual time (writes bonus-round.png and speech-bubble.png to the build folder).
vk_add_test(roundwindow_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/roundwindow_test.cpp
  LIBS app vk_assets Qt6::Test)
vk_needs(roundwindow_tests game_pictures default_sounds)
