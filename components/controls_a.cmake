# Drawn controls: turned label, textured and paint panels, the picture a form draws on, toolbar
# button and push button.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/label90.cpp ${CMAKE_CURRENT_LIST_DIR}/label90.h
  ${CMAKE_CURRENT_LIST_DIR}/panel.cpp ${CMAKE_CURRENT_LIST_DIR}/panel.h
  ${CMAKE_CURRENT_LIST_DIR}/texturen.cpp ${CMAKE_CURRENT_LIST_DIR}/texturen.h
  ${CMAKE_CURRENT_LIST_DIR}/vkpanel.cpp ${CMAKE_CURRENT_LIST_DIR}/vkpanel.h
  ${CMAKE_CURRENT_LIST_DIR}/image.cpp ${CMAKE_CURRENT_LIST_DIR}/image.h
  ${CMAKE_CURRENT_LIST_DIR}/float.cpp ${CMAKE_CURRENT_LIST_DIR}/float.h
  ${CMAKE_CURRENT_LIST_DIR}/vkbutton.cpp ${CMAKE_CURRENT_LIST_DIR}/vkbutton.h)
