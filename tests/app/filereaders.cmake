# Every reader of the game against a FIFO, an oversized (sparse) file and a link in place of its file.
vk_add_test(readers_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filereaders_test.cpp
  LIBS gamefiles puzzles components platform)
