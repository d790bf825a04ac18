# The puzzle compiler and the default puzzle file it writes (so the file must be built first).
vk_add_test(game_puzzlesource_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/puzzlesource_test.cpp
  LIBS puzzlesource)
add_dependencies(game_puzzlesource_tests default_puzzles)
