# The display's tee: every call of the game to its display also reaches an observer.
list(APPEND VK_SOURCES ${CMAKE_CURRENT_LIST_DIR}/displaytee.h)
