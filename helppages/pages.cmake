# Help topics, the help folder, the home page and the browser.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/help.cpp ${CMAKE_CURRENT_LIST_DIR}/help.h)
