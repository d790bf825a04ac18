# The rules of a round: turn flow and input, the wheel, letter search and money, solving, and
# the round end.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/zugablauf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radlauf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buchstabensuche.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loesen.cpp)
  list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/wbmain_eingabe.cpp)
