# Game state, settings with their table and the settings store, the editor password's hash,
# letter classes and ranking.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wheelvalues.h
  ${CMAKE_CURRENT_LIST_DIR}/soundids.h
  ${CMAKE_CURRENT_LIST_DIR}/filltext.cpp ${CMAKE_CURRENT_LIST_DIR}/filltext.h
  ${CMAKE_CURRENT_LIST_DIR}/gamestate.cpp ${CMAKE_CURRENT_LIST_DIR}/gamestate.h
  ${CMAKE_CURRENT_LIST_DIR}/settingsstore.cpp ${CMAKE_CURRENT_LIST_DIR}/settingsstore.h
  ${CMAKE_CURRENT_LIST_DIR}/passwordhash.cpp ${CMAKE_CURRENT_LIST_DIR}/passwordhash.h
  ${CMAKE_CURRENT_LIST_DIR}/gamesettings.cpp ${CMAKE_CURRENT_LIST_DIR}/gamesettings.h
  ${CMAKE_CURRENT_LIST_DIR}/letterclasses.cpp ${CMAKE_CURRENT_LIST_DIR}/letterclasses.h
  ${CMAKE_CURRENT_LIST_DIR}/ranking.cpp ${CMAKE_CURRENT_LIST_DIR}/ranking.h)
