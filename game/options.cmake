# The options dialog: its form and pages, the sound rows with the sound-set writer, the password
# change, and the game's plain message window.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/optionen.cpp ${CMAKE_CURRENT_LIST_DIR}/optionen.h
  ${CMAKE_CURRENT_LIST_DIR}/optionenbau.h
  ${CMAKE_CURRENT_LIST_DIR}/optionenseiten.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionenklaenge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionenpasswort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zeigemeldung.cpp ${CMAKE_CURRENT_LIST_DIR}/zeigemeldung.h)
