vk_add_test(controls_b_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vksiebenseg2_test.cpp ${CMAKE_CURRENT_LIST_DIR}/drehregler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hyperlink_test.cpp ${CMAKE_CURRENT_LIST_DIR}/vkedit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/vkgraphicbutton_test.cpp ${CMAKE_CURRENT_LIST_DIR}/vkcheckbox_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery_test.cpp ${CMAKE_CURRENT_LIST_DIR}/gallery_pictures.cpp
  LIBS components Qt6::Test)
