# The special folders and the settings store.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/folders.cpp ${CMAKE_CURRENT_LIST_DIR}/folders.h)
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/registry.cpp ${CMAKE_CURRENT_LIST_DIR}/registry.h)
