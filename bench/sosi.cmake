# Reading a generated 50 MB SOSI map (see sosi_bench.cpp).
tavo_benchmark(sosi_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sosi_bench.cpp DEPS toolkit)
target_compile_definitions(sosi_bench PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi")
