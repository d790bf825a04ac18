# Drawn controls: turned label, textured and paint panels, toolbar button and push button.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/label90.cpp ${CMAKE_CURRENT_LIST_DIR}/label90.h)
