# Laying out forms built in code: fonts, plain labels, side titles, buttons, dialog frames,
# pictures beside the program.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/formparts.cpp ${CMAKE_CURRENT_LIST_DIR}/formparts.h)
