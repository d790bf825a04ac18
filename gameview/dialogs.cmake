# The game's dialogs: new game (its name list is in gamefiles), standings, comment box, about box,
# the highscore table (its file is in gamefiles) and its delete dialog, and the options dialog with
# its pages, the sound rows, the password change and the plain message window.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/neuspiel.cpp ${CMAKE_CURRENT_LIST_DIR}/neuspiel.h
  ${CMAKE_CURRENT_LIST_DIR}/zwischenst.cpp ${CMAKE_CURRENT_LIST_DIR}/zwischenst.h
  ${CMAKE_CURRENT_LIST_DIR}/kommentar.cpp ${CMAKE_CURRENT_LIST_DIR}/kommentar.h
  ${CMAKE_CURRENT_LIST_DIR}/ueber.cpp ${CMAKE_CURRENT_LIST_DIR}/ueber.h
  ${CMAKE_CURRENT_LIST_DIR}/highscoreform.cpp ${CMAKE_CURRENT_LIST_DIR}/highscoreform.h
  ${CMAKE_CURRENT_LIST_DIR}/highloesch.cpp ${CMAKE_CURRENT_LIST_DIR}/highloesch.h
  ${CMAKE_CURRENT_LIST_DIR}/optionen.cpp ${CMAKE_CURRENT_LIST_DIR}/optionen.h
  ${CMAKE_CURRENT_LIST_DIR}/optionen_build.h
  ${CMAKE_CURRENT_LIST_DIR}/optionen_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionen_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionen_password.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zeigemeldung.cpp ${CMAKE_CURRENT_LIST_DIR}/zeigemeldung.h)
