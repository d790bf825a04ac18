# Two people against two computer players, a whole game through the real main window.
vk_add_test(mixedgame_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mixedgame_test.cpp
  LIBS vk_autoplay vk_assets)
vk_needs(mixedgame_tests game_pictures default_sounds)
