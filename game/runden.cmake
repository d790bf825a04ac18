# The rules around the rounds: round end with ranking and game over, the bonus round, and the
# computer players.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rangliste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rundenende.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bonusrunde.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bonusraster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/computerspieler.cpp)
