# The settings-store reader on arbitrary bytes. Its sources are compiled into the target so that
# libFuzzer sees their coverage.
add_executable(registry_fuzz ${CMAKE_CURRENT_LIST_DIR}/registry_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/platform/registry.cpp ${CMAKE_SOURCE_DIR}/platform/folders.cpp
  ${CMAKE_SOURCE_DIR}/platform/text.cpp ${CMAKE_SOURCE_DIR}/platform/safesave.cpp)
target_include_directories(registry_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(registry_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
target_link_options(registry_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(registry_fuzz PRIVATE platform Qt6::Core)
vk_warnings(registry_fuzz)
