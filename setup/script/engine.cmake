list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/script_host.h
  ${CMAKE_CURRENT_LIST_DIR}/c_scanner.cpp ${CMAKE_CURRENT_LIST_DIR}/c_scanner.h
  ${CMAKE_CURRENT_LIST_DIR}/c_parser.cpp ${CMAKE_CURRENT_LIST_DIR}/c_parser.h)
