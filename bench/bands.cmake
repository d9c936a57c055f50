# A 10 km longitudinal profile with all ten bands at 1:1000 on A3 paged and
# printed to PDF (see bands_bench.cpp).
tavo_benchmark(bands_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/bands_bench.cpp DEPS printing_bands printing_gui)
