# Terrain from a million-vertex background map and reading it from DXF (see map_bench.cpp).
tavo_benchmark(map_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_bench.cpp DEPS ground)
target_compile_definitions(map_bench PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi")
