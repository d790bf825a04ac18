vk_add_test(controls_a_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/label90_test.cpp ${CMAKE_CURRENT_LIST_DIR}/panels_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/float_test.cpp ${CMAKE_CURRENT_LIST_DIR}/vkbutton_test.cpp
  LIBS components Qt6::Test)
