# The script dialogs' controls and built-ins, and the folder chooser.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/scriptdialogs.cpp ${CMAKE_CURRENT_LIST_DIR}/scriptdialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/scriptcontrols.cpp ${CMAKE_CURRENT_LIST_DIR}/scriptcontrols.h
  ${CMAKE_CURRENT_LIST_DIR}/vkordnerdialog.cpp ${CMAKE_CURRENT_LIST_DIR}/vkordnerdialog.h)
