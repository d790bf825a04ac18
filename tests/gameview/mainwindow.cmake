# The main window's concerns: the start-up hints, board and wheel pictures.
vk_add_test(mainwindow_logic_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startuphints_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/boardpicture_test.cpp ${CMAKE_CURRENT_LIST_DIR}/wheelpicture_test.cpp
  LIBS gameview vk_assets)

# The real main window, offscreen in virtual time; one test writes main-window.png to the build folder.
vk_add_test(mainwindow_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mainwindow_test.cpp
  LIBS gameview vk_assets)
vk_needs(mainwindow_tests game_pictures default_sounds)
