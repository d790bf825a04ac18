# The window and run, the built-ins and their table, the value built-ins, the boxes.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/unitmain.cpp ${CMAKE_CURRENT_LIST_DIR}/unitmain.h
  ${CMAKE_CURRENT_LIST_DIR}/builtins.cpp ${CMAKE_CURRENT_LIST_DIR}/builtins.h
  ${CMAKE_CURRENT_LIST_DIR}/valuebuiltins.cpp ${CMAKE_CURRENT_LIST_DIR}/valuebuiltins.h
  ${CMAKE_CURRENT_LIST_DIR}/boxes.cpp ${CMAKE_CURRENT_LIST_DIR}/boxes.h)

# The program; the demo package beside it is made by tools/.
if(NOT VK_TESTS_ONLY)
  add_executable(installer ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(installer PRIVATE setup)
  set_target_properties(installer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/setup-demo)
  vk_warnings(installer)
endif()
