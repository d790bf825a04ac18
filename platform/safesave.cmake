# Saving a file whole or not at all.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/safesave.cpp ${CMAKE_CURRENT_LIST_DIR}/safesave.h)
