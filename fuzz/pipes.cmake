# Fuzz target of the pipe files (".ldnr") and the culvert table's stored form, then
# every export, query and report on what was read. The target is pipes_fuzz, since
# the pipes library already has the name pipes.
tavo_fuzzer(pipes_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/pipes.cpp DEPS pipes)
