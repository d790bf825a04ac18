# The tree-file reader and the picture-container reader on arbitrary bytes.
vk_add_fuzz_target(xml_fuzz SOURCE xml_fuzz.cpp LIBS components)
vk_add_fuzz_target(objektcontainer_fuzz SOURCE objektcontainer_fuzz.cpp LIBS components)
