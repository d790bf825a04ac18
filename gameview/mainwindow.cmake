# The main window and what it paints: board, wheel, bonus grid, the screen cover, the start-up
# checks and hints and the command-line path.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp ${CMAKE_CURRENT_LIST_DIR}/mainwindow.h
  ${CMAKE_CURRENT_LIST_DIR}/mainwindowcomponents.h
  ${CMAKE_CURRENT_LIST_DIR}/mainwindowdisplay.cpp ${CMAKE_CURRENT_LIST_DIR}/mainwindowdisplay.h
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_round.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/boardpicture.cpp ${CMAKE_CURRENT_LIST_DIR}/boardpicture.h
  ${CMAKE_CURRENT_LIST_DIR}/wheelpicture.cpp ${CMAKE_CURRENT_LIST_DIR}/wheelpicture.h
  ${CMAKE_CURRENT_LIST_DIR}/bonusgrid.cpp ${CMAKE_CURRENT_LIST_DIR}/bonusgrid.h
  ${CMAKE_CURRENT_LIST_DIR}/screencover.cpp ${CMAKE_CURRENT_LIST_DIR}/screencover.h
  ${CMAKE_CURRENT_LIST_DIR}/assetcheck.cpp ${CMAKE_CURRENT_LIST_DIR}/assetcheck.h
  ${CMAKE_CURRENT_LIST_DIR}/startuphints.cpp ${CMAKE_CURRENT_LIST_DIR}/startuphints.h
  ${CMAKE_CURRENT_LIST_DIR}/puzzlepath.cpp ${CMAKE_CURRENT_LIST_DIR}/puzzlepath.h)
