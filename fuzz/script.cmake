# Fuzz targets of the install scripts' engine: scanner and parser alone, and whole runs with a
# step budget (the runner's, so that endless loops end).
vk_add_fuzz_target(fuzz_script_parse SOURCE script_parse_fuzz.cpp LIBS setup_script)
vk_add_fuzz_target(fuzz_script_run SOURCE script_run_fuzz.cpp LIBS vk_script_runner)
