# Coordinates along a long horizontal alignment (see horizontal_bench.cpp).
tavo_benchmark(horizontal_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/horizontal_bench.cpp
    DEPS alignment_horizontal)
