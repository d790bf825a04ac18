# The main window through the round end, the bonus round and the computer players, offscreen in
# virtual time (writes bonus-round.png and speech-bubble.png to the build folder).
vk_add_test(rundenfenster_tests LABEL game QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/rundenfenster_test.cpp
  LIBS game vk_assets Qt6::Test)
foreach(beilage game_pictures default_sounds)
  if(TARGET ${beilage})
    add_dependencies(rundenfenster_tests ${beilage})
  endif()
endforeach()
