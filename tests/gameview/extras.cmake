# Pieces beside the game flow: the command-line path, the screen cover and the help pages.
# The cover test writes screen-cover.png to the build folder.
vk_add_test(game_extras_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/puzzlepath_test.cpp ${CMAKE_CURRENT_LIST_DIR}/screencover_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/help_test.cpp
  LIBS app)

# The help-page generator and the pages it wrote beside the game.
vk_add_test(help_pages_tests LABEL game
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/helppages_test.cpp
  LIBS vk_helpsource)
foreach(test_program game_extras_tests help_pages_tests)
  add_dependencies(${test_program} help_pages)
endforeach()
