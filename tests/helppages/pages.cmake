# Opening the game's help pages and its home page in the web browser.
vk_add_test(game_help_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/help_test.cpp
  LIBS helppages)
add_dependencies(game_help_tests help_pages)
