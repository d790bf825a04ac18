# Keeping a file of the programs: read, damage, lock, merge and save, one way for every store.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/keptfile.cpp ${CMAKE_CURRENT_LIST_DIR}/keptfile.h)
