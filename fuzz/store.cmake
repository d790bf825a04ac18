# The tree-file reader and the picture-container reader on arbitrary bytes. Our sources are
# compiled into each target so that libFuzzer sees their coverage.
set(VK_STORE_FUZZ_SOURCES
  ${CMAKE_SOURCE_DIR}/components/memorystream.cpp ${CMAKE_SOURCE_DIR}/components/bmpbytes.cpp
  ${CMAKE_SOURCE_DIR}/components/xml.cpp ${CMAKE_SOURCE_DIR}/components/xmlfile.cpp
  ${CMAKE_SOURCE_DIR}/components/objektcontainer.cpp)
foreach(target xml_fuzz objektcontainer_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp ${VK_STORE_FUZZ_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${target} PRIVATE platform Qt6::Gui)
  vk_warnings(${target})
endforeach()
