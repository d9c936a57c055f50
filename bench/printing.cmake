# Drawing a printed page into the preview's image: an A1 sheet with its title block,
# ten revisions and 100,000 line segments (see printing_bench.cpp).
tavo_benchmark(printing_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/printing_bench.cpp DEPS printing_gui)
# The cross-section drawing of 1,000 cross-sections on A3: paging and printing to PDF.
tavo_benchmark(cross_section_print_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/cross_section_print_bench.cpp
    DEPS printing_gui)
