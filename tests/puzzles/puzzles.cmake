vk_add_test(game_puzzles_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/puzzlefile_test.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzlestore_test.cpp
  LIBS puzzles)
