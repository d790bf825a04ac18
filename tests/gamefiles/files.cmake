# The player-name list and the highscore table with their files, without any window.
vk_add_test(gamefiles_tests CORE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/playernames_test.cpp ${CMAKE_CURRENT_LIST_DIR}/highscore_test.cpp
  LIBS gamefiles vk_syscall_faults)
