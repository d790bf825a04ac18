vk_add_test(platform_safesave_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/safesave_test.cpp ${CMAKE_CURRENT_LIST_DIR}/registry_faults_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/readfile_test.cpp ${CMAKE_CURRENT_LIST_DIR}/privatefolder_test.cpp
  LIBS platform vk_syscall_faults)
