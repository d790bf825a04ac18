# The rules without the window: game state, settings table, display interface, the game object.
# The main window and its concerns: board, wheel picture, puzzle draw, and
# the program start with its splash window and single-instance guard.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wheelvalues.h
  ${CMAKE_CURRENT_LIST_DIR}/gamestate.cpp ${CMAKE_CURRENT_LIST_DIR}/gamestate.h
  ${CMAKE_CURRENT_LIST_DIR}/gamesettings.cpp ${CMAKE_CURRENT_LIST_DIR}/gamesettings.h
  ${CMAKE_CURRENT_LIST_DIR}/gamedisplay.h
  ${CMAKE_CURRENT_LIST_DIR}/game.cpp ${CMAKE_CURRENT_LIST_DIR}/game.h
  ${CMAKE_CURRENT_LIST_DIR}/starthinweise.cpp ${CMAKE_CURRENT_LIST_DIR}/starthinweise.h
  ${CMAKE_CURRENT_LIST_DIR}/bildfeld.cpp ${CMAKE_CURRENT_LIST_DIR}/bildfeld.h
  ${CMAKE_CURRENT_LIST_DIR}/tafel.cpp ${CMAKE_CURRENT_LIST_DIR}/tafel.h
  ${CMAKE_CURRENT_LIST_DIR}/rad.cpp ${CMAKE_CURRENT_LIST_DIR}/rad.h
  ${CMAKE_CURRENT_LIST_DIR}/raetselwahl.cpp ${CMAKE_CURRENT_LIST_DIR}/raetselwahl.h
  ${CMAKE_CURRENT_LIST_DIR}/wbmain.cpp ${CMAKE_CURRENT_LIST_DIR}/wbmain.h
  ${CMAKE_CURRENT_LIST_DIR}/wblayout.cpp)
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/start.cpp ${CMAKE_CURRENT_LIST_DIR}/start.h)
list(APPEND VK_LIBS Qt6::Network)

