# Importing and exporting centre lines of many elements (see horizontal_exchange_bench.cpp).
tavo_benchmark(horizontal_exchange_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/horizontal_exchange_bench.cpp
    DEPS alignment_horizontal)
target_compile_definitions(horizontal_exchange_bench PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi")
