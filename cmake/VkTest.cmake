include(GoogleTest)

# vk_add_test(<name> SOURCES <files...> LIBS <libs...> [QT | CORE])
# One GoogleTest program; every test in it carries the label of the folder it stands in, taken
# from that folder's path below tests/ ("platform/widgets" gives platform_widgets), so that
# `ctest -L '^components$'` runs one folder and a new folder has its own label. With QT the program gets a main that
# creates a QApplication; widgets then render on Qt's offscreen platform. With CORE
# the main creates a QCoreApplication, for units without any window.
function(vk_add_test name)
  cmake_parse_arguments(ARG "QT;CORE" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vk_add_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder STREQUAL "" OR folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "vk_add_test(${name}): a test program stands in a folder below tests/")
  endif()
  string(REPLACE "/" "_" label "${folder}")
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE vk_qt_test_main)
  elseif(ARG_CORE)
    target_link_libraries(${name} PRIVATE vk_core_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VK_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}" VK_BUILD_DIR="${CMAKE_BINARY_DIR}")
  vk_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# vk_needs(<target> <companions...>)
# The files a test or test program reads beside the game (its pictures, sounds, puzzles) are made
# by companion targets; those that this build has are built before the target.
function(vk_needs target)
  foreach(companion ${ARGN})
    if(TARGET ${companion})
      add_dependencies(${target} ${companion})
    endif()
  endforeach()
endfunction()
