# Elevations along a long vertical alignment (see vertical_bench.cpp).
tavo_benchmark(vertical_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/vertical_bench.cpp DEPS alignment_vertical)
