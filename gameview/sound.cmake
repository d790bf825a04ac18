# The game's sounds: the sound player and sound sets, the wave-out player and the wave-file chooser.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gamesounds.cpp ${CMAKE_CURRENT_LIST_DIR}/gamesounds.h
  ${CMAKE_CURRENT_LIST_DIR}/waveplayer.cpp ${CMAKE_CURRENT_LIST_DIR}/waveplayer.h
  ${CMAKE_CURRENT_LIST_DIR}/openwavedialog.cpp ${CMAKE_CURRENT_LIST_DIR}/openwavedialog.h)
