# Puzzle store and the puzzle file format.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/puzzlefile.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzlefile.h
  ${CMAKE_CURRENT_LIST_DIR}/puzzlestore.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzlestore.h)
