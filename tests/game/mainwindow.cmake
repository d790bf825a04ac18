# The main window and its concerns: game state, settings, board, wheel picture, puzzle draw.
vk_add_test(mainwindow_logic_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/spielstand_test.cpp ${CMAKE_CURRENT_LIST_DIR}/wbeinstellungen_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tafel_test.cpp ${CMAKE_CURRENT_LIST_DIR}/rad_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/raetselwahl_test.cpp
  LIBS game vk_assets)
