# Pieces beside the game flow: the command-line path and the screen cover. The cover test writes
# screen-cover.png to the build folder.
vk_add_test(game_extras_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/puzzlepath_test.cpp ${CMAKE_CURRENT_LIST_DIR}/screencover_test.cpp
  LIBS gameview)
