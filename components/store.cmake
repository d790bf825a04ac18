# Tree store, tree file and picture container.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/memorystream.cpp ${CMAKE_CURRENT_LIST_DIR}/memorystream.h
  ${CMAKE_CURRENT_LIST_DIR}/littleendian.h
  ${CMAKE_CURRENT_LIST_DIR}/bmpbytes.cpp ${CMAKE_CURRENT_LIST_DIR}/bmpbytes.h
  ${CMAKE_CURRENT_LIST_DIR}/xml.cpp ${CMAKE_CURRENT_LIST_DIR}/xml.h
  ${CMAKE_CURRENT_LIST_DIR}/xmlfile.cpp ${CMAKE_CURRENT_LIST_DIR}/xmlfile.h
  ${CMAKE_CURRENT_LIST_DIR}/objektcontainer.cpp ${CMAKE_CURRENT_LIST_DIR}/objektcontainer.h)
