# Opening and saving a large project, plain and gzip, and a map imported into a project
# (see project_bench.cpp).
tavo_benchmark(project_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/project_bench.cpp DEPS project ZLIB::ZLIB)
target_compile_definitions(project_bench PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi")
