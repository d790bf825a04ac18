# Termination signals delivered to the event loop.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/quitsignals.cpp ${CMAKE_CURRENT_LIST_DIR}/quitsignals.h)
