# Terrain from a million-vertex background map and reading it from DXF (see map_bench.cpp).
tavo_benchmark(map_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_bench.cpp DEPS ground)
