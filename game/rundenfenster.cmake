# The main window's side of the round end, the bonus round and the computer players: comment box,
# standings, highscore table, bonus grid, speech bubble and the hidden test buttons.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/wbmain_runde.cpp)
