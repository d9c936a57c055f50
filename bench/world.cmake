# Drawing a polyline of a million points through the world DC into an image (see
# world_bench.cpp).
tavo_benchmark(world_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/world_bench.cpp DEPS ui platform_gui)
