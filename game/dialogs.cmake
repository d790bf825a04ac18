# The game's dialogs: new game with the player-name list, standings, comment box, about box, and
# the highscore table with its file and its delete dialog.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dateisichern.cpp ${CMAKE_CURRENT_LIST_DIR}/dateisichern.h
  ${CMAKE_CURRENT_LIST_DIR}/dialogbausteine.cpp ${CMAKE_CURRENT_LIST_DIR}/dialogbausteine.h
  ${CMAKE_CURRENT_LIST_DIR}/spielernamen.cpp ${CMAKE_CURRENT_LIST_DIR}/spielernamen.h
  ${CMAKE_CURRENT_LIST_DIR}/neuspiel.cpp ${CMAKE_CURRENT_LIST_DIR}/neuspiel.h
  ${CMAKE_CURRENT_LIST_DIR}/zwischenst.cpp ${CMAKE_CURRENT_LIST_DIR}/zwischenst.h
  ${CMAKE_CURRENT_LIST_DIR}/kommentar.cpp ${CMAKE_CURRENT_LIST_DIR}/kommentar.h
  ${CMAKE_CURRENT_LIST_DIR}/ueber.cpp ${CMAKE_CURRENT_LIST_DIR}/ueber.h
  ${CMAKE_CURRENT_LIST_DIR}/highscore.cpp ${CMAKE_CURRENT_LIST_DIR}/highscore.h
  ${CMAKE_CURRENT_LIST_DIR}/highscoreform.cpp ${CMAKE_CURRENT_LIST_DIR}/highscoreform.h
  ${CMAKE_CURRENT_LIST_DIR}/highloesch.cpp ${CMAKE_CURRENT_LIST_DIR}/highloesch.h)
