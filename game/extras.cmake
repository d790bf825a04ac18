# Pieces beside the game flow: the command-line path, the screen cover and the help pages.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/pfade.cpp ${CMAKE_CURRENT_LIST_DIR}/pfade.h)
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/abdeckung.cpp ${CMAKE_CURRENT_LIST_DIR}/abdeckung.h)
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/hilfe.cpp ${CMAKE_CURRENT_LIST_DIR}/hilfe.h)
