# Start-up of the game up to the main window shown, and drawing the whole board.
vk_add_game_bench(mainwindow_bench ${CMAKE_CURRENT_LIST_DIR}/mainwindow_bench.cpp)
