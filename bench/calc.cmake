# The message channel's broadcast over many components, and table commands executed,
# undone and redone through the command history (see calc_bench.cpp).
tavo_benchmark(calc_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/calc_bench.cpp DEPS core)
