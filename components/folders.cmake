# The linked folder lists of file and folder choosers: drives, folders, files.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/folderlists.cpp ${CMAKE_CURRENT_LIST_DIR}/folderlists.h)
