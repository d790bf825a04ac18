vk_add_test(formparts_test LABEL components QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/formparts_test.cpp
  LIBS components)
