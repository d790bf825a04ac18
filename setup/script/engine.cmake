list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/script_host.h
  ${CMAKE_CURRENT_LIST_DIR}/c_scanner.cpp ${CMAKE_CURRENT_LIST_DIR}/c_scanner.h
  ${CMAKE_CURRENT_LIST_DIR}/c_parser.cpp ${CMAKE_CURRENT_LIST_DIR}/c_parser.h
  ${CMAKE_CURRENT_LIST_DIR}/script_value.cpp ${CMAKE_CURRENT_LIST_DIR}/script_value.h
  ${CMAKE_CURRENT_LIST_DIR}/c_interpreter.cpp ${CMAKE_CURRENT_LIST_DIR}/c_interpreter.h
  ${CMAKE_CURRENT_LIST_DIR}/c_interpreter_errors.h
  ${CMAKE_CURRENT_LIST_DIR}/c_controls.cpp ${CMAKE_CURRENT_LIST_DIR}/c_controls.h
  ${CMAKE_CURRENT_LIST_DIR}/c_limits.h
  ${CMAKE_CURRENT_LIST_DIR}/c_symbols.cpp ${CMAKE_CURRENT_LIST_DIR}/c_symbols.h
  ${CMAKE_CURRENT_LIST_DIR}/c_variables.cpp ${CMAKE_CURRENT_LIST_DIR}/c_variables.h
  ${CMAKE_CURRENT_LIST_DIR}/c_functions.cpp ${CMAKE_CURRENT_LIST_DIR}/c_functions.h
  ${CMAKE_CURRENT_LIST_DIR}/c_evaluator.cpp ${CMAKE_CURRENT_LIST_DIR}/c_evaluator.h
  ${CMAKE_CURRENT_LIST_DIR}/largestack.cpp ${CMAKE_CURRENT_LIST_DIR}/largestack.h)
