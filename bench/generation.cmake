# Generating the cross-sections along a 10 km alignment from a million-vertex map (see
# generation_bench.cpp).
tavo_benchmark(generation_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/generation_bench.cpp DEPS cross_section_model)
