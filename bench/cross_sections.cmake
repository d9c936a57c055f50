# Reading and taking down a station table of registered cross-sections (see
# cross_sections_bench.cpp).
tavo_benchmark(cross_sections_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/cross_sections_bench.cpp
    DEPS cross_section_model)
