# Drawing a long horizontal alignment with its labels (see horizontal_drawing_bench.cpp).
tavo_benchmark(horizontal_drawing_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/horizontal_drawing_bench.cpp
    DEPS alignment_horizontal)
