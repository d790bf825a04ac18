vk_add_test(platform_audio_tests QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/wavefile_test.cpp ${CMAKE_CURRENT_LIST_DIR}/mixer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/audio_test.cpp ${CMAKE_CURRENT_LIST_DIR}/wave_fixtures.h
  LIBS platform)
