# Puzzle store, puzzle file format and the board-text rules.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/boardtext.cpp ${CMAKE_CURRENT_LIST_DIR}/boardtext.h
  ${CMAKE_CURRENT_LIST_DIR}/puzzlefile.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzlefile.h
  ${CMAKE_CURRENT_LIST_DIR}/puzzlestore.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzlestore.h)
