vk_add_test(platform_time_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/random_test.cpp ${CMAKE_CURRENT_LIST_DIR}/timer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/wait_test.cpp ${CMAKE_SOURCE_DIR}/tests/support/virtual_time.h
  LIBS platform)
