vk_add_test(formparts_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formparts_test.cpp
  LIBS components)
