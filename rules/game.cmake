# The game object and what it tells the screen: turn flow and input, solving, puzzle draw and round
# end in Game; its parts in classes of their own: the time limit, the money displays, the wheel,
# the letter call, the bonus round, the computer players and the hidden test buttons.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gamedisplay.h
  ${CMAKE_CURRENT_LIST_DIR}/displaytee.h
  ${CMAKE_CURRENT_LIST_DIR}/game.cpp ${CMAKE_CURRENT_LIST_DIR}/game.h
  ${CMAKE_CURRENT_LIST_DIR}/gameparts.h
  ${CMAKE_CURRENT_LIST_DIR}/timelimit.cpp ${CMAKE_CURRENT_LIST_DIR}/timelimit.h
  ${CMAKE_CURRENT_LIST_DIR}/moneydisplays.cpp ${CMAKE_CURRENT_LIST_DIR}/moneydisplays.h
  ${CMAKE_CURRENT_LIST_DIR}/testbuttons.cpp ${CMAKE_CURRENT_LIST_DIR}/testbuttons.h
  ${CMAKE_CURRENT_LIST_DIR}/puzzledraw.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzledraw.h
  ${CMAKE_CURRENT_LIST_DIR}/board.cpp ${CMAKE_CURRENT_LIST_DIR}/board.h
  ${CMAKE_CURRENT_LIST_DIR}/turnflow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moneycount.h
  ${CMAKE_CURRENT_LIST_DIR}/wheel.cpp ${CMAKE_CURRENT_LIST_DIR}/wheel.h
  ${CMAKE_CURRENT_LIST_DIR}/lettercall.cpp ${CMAKE_CURRENT_LIST_DIR}/lettercall.h
  ${CMAKE_CURRENT_LIST_DIR}/solving.cpp
  ${CMAKE_CURRENT_LIST_DIR}/roundend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bonusround.cpp ${CMAKE_CURRENT_LIST_DIR}/bonusround.h
  ${CMAKE_CURRENT_LIST_DIR}/computerplayers.cpp ${CMAKE_CURRENT_LIST_DIR}/computerplayers.h
  ${CMAKE_CURRENT_LIST_DIR}/playerstrategy.h
  ${CMAKE_CURRENT_LIST_DIR}/computerstrategy.cpp ${CMAKE_CURRENT_LIST_DIR}/computerstrategy.h)
