# The highscore file and its table, the player-name list and its file.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/highscore.cpp ${CMAKE_CURRENT_LIST_DIR}/highscore.h
  ${CMAKE_CURRENT_LIST_DIR}/playernames.cpp ${CMAKE_CURRENT_LIST_DIR}/playernames.h)
