vk_add_test(game_assetcheck_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/assetcheck_test.cpp
  LIBS gameview)
