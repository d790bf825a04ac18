# Every file the programs keep (settings store, highscore, player names, uninstall list, puzzle
# file, the single-copy guard's lock) through one table of faults: failing reads, FIFOs, folders
# and links in a file's or its lock's place, damage, a full disk, a stopped lock holder and two
# writers at once, each in real files and a real second process.
vk_add_test(file_faults_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filefaults_test.cpp
  LIBS app setup vk_syscall_faults)
