# The construction exports of a 10 km road with 1,000 cross-sections (see
# export_bench.cpp).
tavo_benchmark(export_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/export_bench.cpp DEPS project)
