# The settings-store reader on arbitrary bytes.
vk_add_fuzz_target(registry_fuzz SOURCE registry_fuzz.cpp LIBS platform)
