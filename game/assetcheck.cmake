# The start's checks of the pictures beside the program and of the chosen sound set.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/assetcheck.cpp ${CMAKE_CURRENT_LIST_DIR}/assetcheck.h)
