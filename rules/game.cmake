# The game object and what it tells the screen: turn flow and input, the wheel, letter search and
# money, solving, puzzle draw, round end, bonus round and computer players.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gamedisplay.h
  ${CMAKE_CURRENT_LIST_DIR}/displaytee.h
  ${CMAKE_CURRENT_LIST_DIR}/game.cpp ${CMAKE_CURRENT_LIST_DIR}/game.h
  ${CMAKE_CURRENT_LIST_DIR}/puzzledraw.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzledraw.h
  ${CMAKE_CURRENT_LIST_DIR}/board.cpp ${CMAKE_CURRENT_LIST_DIR}/board.h
  ${CMAKE_CURRENT_LIST_DIR}/turnflow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moneycount.h
  ${CMAKE_CURRENT_LIST_DIR}/wheelspin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lettersearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solving.cpp
  ${CMAKE_CURRENT_LIST_DIR}/roundend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bonusround.cpp
  ${CMAKE_CURRENT_LIST_DIR}/computerplayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playerstrategy.h
  ${CMAKE_CURRENT_LIST_DIR}/computerstrategy.cpp ${CMAKE_CURRENT_LIST_DIR}/computerstrategy.h)
