# The forms made at start behind the splash window, and the progress window among them.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/startformen.cpp ${CMAKE_CURRENT_LIST_DIR}/startformen.h
  ${CMAKE_CURRENT_LIST_DIR}/fortschritt.cpp ${CMAKE_CURRENT_LIST_DIR}/fortschritt.h)
