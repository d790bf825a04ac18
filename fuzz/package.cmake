# The installer's reading of a package on arbitrary bytes: tree file, script text, scanner and
# parser, as the installer does it before it runs anything.
add_executable(package_fuzz ${CMAKE_CURRENT_LIST_DIR}/package_fuzz.cpp ${VK_STORE_FUZZ_SOURCES}
               ${VK_SCRIPT_ENGINE_SOURCES})
target_include_directories(package_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(package_fuzz PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
target_link_options(package_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(package_fuzz PRIVATE platform Qt6::Gui)
vk_warnings(package_fuzz)
