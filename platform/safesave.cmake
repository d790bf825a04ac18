# Saving a file whole or not at all.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/safesave.cpp ${CMAKE_CURRENT_LIST_DIR}/safesave.h)
# Reading a file: regular files only, without blocking, up to a limit for its kind.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/readfile.cpp ${CMAKE_CURRENT_LIST_DIR}/readfile.h)
# The same checks for a large file read piece by piece in bounded memory.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/readstream.cpp ${CMAKE_CURRENT_LIST_DIR}/readstream.h)
# Scratch files in a folder of the process's own.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/privatefolder.cpp ${CMAKE_CURRENT_LIST_DIR}/privatefolder.h)
