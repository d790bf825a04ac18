# Program start: the single running copy per user and the splash window.
vk_add_test(game_start_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/start_test.cpp
  LIBS app)
