vk_add_test(store_tests
  SOURCES ${CMAKE_SOURCE_DIR}/tests/support/store_fixtures.h
          ${CMAKE_CURRENT_LIST_DIR}/memorystream_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/xml_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/xml_file_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/objektcontainer_test.cpp
  LIBS components)
