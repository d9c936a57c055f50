# Heights on boundary polylines of growing size (see boundaries_bench.cpp).
tavo_benchmark(boundaries_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/boundaries_bench.cpp DEPS ground)
