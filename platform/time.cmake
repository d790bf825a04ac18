# Tick count, timers, waits and the random generator, in real and virtual time.
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp ${CMAKE_CURRENT_LIST_DIR}/clock.h
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp ${CMAKE_CURRENT_LIST_DIR}/timer.h
  ${CMAKE_CURRENT_LIST_DIR}/scheduler.cpp ${CMAKE_CURRENT_LIST_DIR}/scheduler.h
  ${CMAKE_CURRENT_LIST_DIR}/wait.cpp ${CMAKE_CURRENT_LIST_DIR}/wait.h
  ${CMAKE_CURRENT_LIST_DIR}/random.cpp ${CMAKE_CURRENT_LIST_DIR}/random.h)
