# Importing and exporting centre lines of many elements (see horizontal_exchange_bench.cpp).
tavo_benchmark(horizontal_exchange_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/horizontal_exchange_bench.cpp
    DEPS alignment_horizontal)
