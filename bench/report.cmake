# The whole project report of a road with 1,000 cross-sections in the three formats
# (see report_bench.cpp).
tavo_benchmark(report_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_bench.cpp DEPS reports app_startup)
target_compile_definitions(report_bench PRIVATE TAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
