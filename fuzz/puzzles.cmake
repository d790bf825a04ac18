# The puzzle-file reader on arbitrary bytes, and the writer on what it accepted.
vk_add_fuzz_target(puzzlefile_fuzz SOURCE puzzlefile_fuzz.cpp LIBS puzzles)
