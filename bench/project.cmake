# Opening and saving a large project, plain and gzip (see project_bench.cpp).
tavo_benchmark(project_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/project_bench.cpp DEPS project ZLIB::ZLIB)
