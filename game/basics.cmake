# Settings store access, shared small services and the letter classes.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings.cpp ${CMAKE_CURRENT_LIST_DIR}/settings.h
  ${CMAKE_CURRENT_LIST_DIR}/buchstaben.cpp ${CMAKE_CURRENT_LIST_DIR}/buchstaben.h)
