# Fuzz target of the recovery journal's settings file and of stored window arrangements.
tavo_fuzzer(recovery SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/recovery.cpp DEPS app_shell project core)
