# The light hypertext view: phrases, rules and line breaks laid out on a worker thread.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/lighthtml.cpp ${CMAKE_CURRENT_LIST_DIR}/lighthtml.h)
