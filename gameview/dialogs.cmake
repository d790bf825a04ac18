# The game's dialogs: new game (its name list is in gamefiles), standings, comment box, about box,
# the highscore table (its file is in gamefiles) and its delete dialog, and the options dialog with
# its pages, the sound rows, the password change and the plain message window.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/newgamedialog.cpp ${CMAKE_CURRENT_LIST_DIR}/newgamedialog.h
  ${CMAKE_CURRENT_LIST_DIR}/standingsform.cpp ${CMAKE_CURRENT_LIST_DIR}/standingsform.h
  ${CMAKE_CURRENT_LIST_DIR}/commentbox.cpp ${CMAKE_CURRENT_LIST_DIR}/commentbox.h
  ${CMAKE_CURRENT_LIST_DIR}/aboutbox.cpp ${CMAKE_CURRENT_LIST_DIR}/aboutbox.h
  ${CMAKE_CURRENT_LIST_DIR}/highscoreform.cpp ${CMAKE_CURRENT_LIST_DIR}/highscoreform.h
  ${CMAKE_CURRENT_LIST_DIR}/highscoredelete.cpp ${CMAKE_CURRENT_LIST_DIR}/highscoredelete.h
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog.cpp ${CMAKE_CURRENT_LIST_DIR}/optionsdialog.h
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog_build.h
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionsdialog_password.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messagewindow.cpp ${CMAKE_CURRENT_LIST_DIR}/messagewindow.h)
