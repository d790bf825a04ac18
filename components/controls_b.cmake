# Drawn controls: image button, digit display, check box, hyperlink label, jog dial and
# completing edit.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/vksiebenseg2.cpp ${CMAKE_CURRENT_LIST_DIR}/vksiebenseg2.h
  ${CMAKE_CURRENT_LIST_DIR}/drehregler.cpp ${CMAKE_CURRENT_LIST_DIR}/drehregler.h
  ${CMAKE_CURRENT_LIST_DIR}/hyperlink.cpp ${CMAKE_CURRENT_LIST_DIR}/hyperlink.h
  ${CMAKE_CURRENT_LIST_DIR}/vkedit.cpp ${CMAKE_CURRENT_LIST_DIR}/vkedit.h)
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/vkgraphicbutton.cpp ${CMAKE_CURRENT_LIST_DIR}/vkgraphicbutton.h
  ${CMAKE_CURRENT_LIST_DIR}/vkcheckbox.cpp ${CMAKE_CURRENT_LIST_DIR}/vkcheckbox.h)
