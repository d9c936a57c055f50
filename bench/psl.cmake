# Writing and reading a PSL object stream of a million values, plain and gzip (see
# psl_bench.cpp and psl_compare.sh).
tavo_benchmark(psl_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/psl_bench.cpp DEPS core)
