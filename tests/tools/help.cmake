# The help-page generator and the pages it wrote beside the game.
vk_add_test(help_pages_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/helppages_test.cpp
  LIBS vk_helpsource)
add_dependencies(help_pages_tests help_pages)
