# The rules of a round: turn flow and input, the wheel, letter search and money, solving, and
# the round end.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rundenende.cpp)
