# The installer's reading of a package on arbitrary bytes: tree file, script text, scanner and
# parser, as the installer does it before it runs anything.
vk_add_fuzz_target(package_fuzz SOURCE package_fuzz.cpp LIBS components setup_script)
