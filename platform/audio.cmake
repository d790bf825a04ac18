# Sound output: wave files, our mixer, and the SDL device (audio subsystem only).
find_package(SDL2 REQUIRED GLOBAL) # visible to every target that links platform
list(APPEND VK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wavefile.cpp ${CMAKE_CURRENT_LIST_DIR}/wavefile.h
  ${CMAKE_CURRENT_LIST_DIR}/mixer.cpp ${CMAKE_CURRENT_LIST_DIR}/mixer.h
  ${CMAKE_CURRENT_LIST_DIR}/audio.cpp ${CMAKE_CURRENT_LIST_DIR}/audio.h)
list(APPEND VK_LIBS SDL2::SDL2)
