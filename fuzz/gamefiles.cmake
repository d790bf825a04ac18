# The game's own small files on arbitrary bytes: the highscore file and the player-name list.
# The readers' sources are compiled into each target so that libFuzzer sees their coverage.
set(VK_GAMEFILES_FUZZ_SOURCES
  ${CMAKE_SOURCE_DIR}/gameview/highscore.cpp ${CMAKE_SOURCE_DIR}/gameview/damagedcopy.cpp
  ${CMAKE_SOURCE_DIR}/gameview/playernames.cpp
  ${CMAKE_SOURCE_DIR}/rules/letterclasses.cpp
  ${CMAKE_SOURCE_DIR}/rules/settings.cpp ${CMAKE_SOURCE_DIR}/helppages/help.cpp)
foreach(target highscore_fuzz playernames_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp ${VK_GAMEFILES_FUZZ_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE platform platform_widgets Qt6::Widgets)
  vk_warnings(${target})
endforeach()
