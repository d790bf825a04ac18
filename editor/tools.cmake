# The editor's tools: puzzle overview, duplicate search and statistics picture.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/overviewrecords.cpp ${CMAKE_CURRENT_LIST_DIR}/overviewrecords.h
  ${CMAKE_CURRENT_LIST_DIR}/overviewcontent.cpp ${CMAKE_CURRENT_LIST_DIR}/overviewcontent.h
  ${CMAKE_CURRENT_LIST_DIR}/overview.cpp ${CMAKE_CURRENT_LIST_DIR}/overview.h
  ${CMAKE_CURRENT_LIST_DIR}/duplicateindex.cpp ${CMAKE_CURRENT_LIST_DIR}/duplicateindex.h
  ${CMAKE_CURRENT_LIST_DIR}/duplicates.cpp ${CMAKE_CURRENT_LIST_DIR}/duplicates.h
  ${CMAKE_CURRENT_LIST_DIR}/bmpstream.cpp ${CMAKE_CURRENT_LIST_DIR}/bmpstream.h
  ${CMAKE_CURRENT_LIST_DIR}/statisticschart.cpp ${CMAKE_CURRENT_LIST_DIR}/statisticschart.h
  ${CMAKE_CURRENT_LIST_DIR}/statistics.cpp ${CMAKE_CURRENT_LIST_DIR}/statistics.h)
