# The highscore file and its table, the player-name list and its file, and the damaged copy both
# keep of a file they cannot read whole.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/highscore.cpp ${CMAKE_CURRENT_LIST_DIR}/highscore.h
  ${CMAKE_CURRENT_LIST_DIR}/playernames.cpp ${CMAKE_CURRENT_LIST_DIR}/playernames.h
  ${CMAKE_CURRENT_LIST_DIR}/damagedcopy.cpp ${CMAKE_CURRENT_LIST_DIR}/damagedcopy.h)
