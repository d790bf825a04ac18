# The editor's small dialogs: the puzzle-file chooser (also used by the game's new-game dialog),
# the password prompt and the deletion of a range of puzzles.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/puzzlefiledialog.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzlefiledialog.h
  ${CMAKE_CURRENT_LIST_DIR}/passwordprompt.cpp ${CMAKE_CURRENT_LIST_DIR}/passwordprompt.h
  ${CMAKE_CURRENT_LIST_DIR}/deleterange.cpp ${CMAKE_CURRENT_LIST_DIR}/deleterange.h)
