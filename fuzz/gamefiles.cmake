# The game's own small files on arbitrary bytes: the highscore file and the player-name list.
vk_add_fuzz_target(highscore_fuzz SOURCE highscore_fuzz.cpp LIBS gamefiles)
vk_add_fuzz_target(playernames_fuzz SOURCE playernames_fuzz.cpp LIBS gamefiles)
