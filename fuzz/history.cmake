# Fuzz target of command-history files and the table commands replayed from them.
tavo_fuzzer(history SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/history.cpp DEPS core)
