# The main window and its concerns: game state, settings, board, wheel picture, puzzle draw, and
# the program start with its splash window and single-instance guard.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/spielstand.cpp ${CMAKE_CURRENT_LIST_DIR}/spielstand.h
  ${CMAKE_CURRENT_LIST_DIR}/wbeinstellungen.cpp ${CMAKE_CURRENT_LIST_DIR}/wbeinstellungen.h
  ${CMAKE_CURRENT_LIST_DIR}/starthinweise.cpp ${CMAKE_CURRENT_LIST_DIR}/starthinweise.h
  ${CMAKE_CURRENT_LIST_DIR}/bildfeld.cpp ${CMAKE_CURRENT_LIST_DIR}/bildfeld.h
  ${CMAKE_CURRENT_LIST_DIR}/tafel.cpp ${CMAKE_CURRENT_LIST_DIR}/tafel.h
  ${CMAKE_CURRENT_LIST_DIR}/rad.cpp ${CMAKE_CURRENT_LIST_DIR}/rad.h
  ${CMAKE_CURRENT_LIST_DIR}/raetselwahl.cpp ${CMAKE_CURRENT_LIST_DIR}/raetselwahl.h
  ${CMAKE_CURRENT_LIST_DIR}/wbmain.cpp ${CMAKE_CURRENT_LIST_DIR}/wbmain.h
  ${CMAKE_CURRENT_LIST_DIR}/wblayout.cpp)
