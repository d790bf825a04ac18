# The puzzle-file reader on arbitrary bytes, and the writer on what it accepted. The format's
# sources are compiled into the target so that libFuzzer sees their coverage.
add_executable(puzzlefile_fuzz ${CMAKE_CURRENT_LIST_DIR}/puzzlefile_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/puzzles/puzzlefile.cpp)
target_include_directories(puzzlefile_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(puzzlefile_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
target_link_options(puzzlefile_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
vk_warnings(puzzlefile_fuzz)
