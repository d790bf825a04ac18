# The game's sounds: the sound player and sound sets, the wave-out player and the wave-file chooser.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/unitsounds.cpp ${CMAKE_CURRENT_LIST_DIR}/unitsounds.h
  ${CMAKE_CURRENT_LIST_DIR}/soundausgabe.cpp ${CMAKE_CURRENT_LIST_DIR}/soundausgabe.h
  ${CMAKE_CURRENT_LIST_DIR}/openwavedialog.cpp ${CMAKE_CURRENT_LIST_DIR}/openwavedialog.h)
