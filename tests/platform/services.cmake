vk_add_test(platform_services_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/folders_test.cpp ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp
  LIBS platform)
