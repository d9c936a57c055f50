# Reading a generated 50 MB SOSI map (see sosi_bench.cpp).
tavo_benchmark(sosi_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sosi_bench.cpp DEPS toolkit)
target_compile_definitions(sosi_bench PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi")
# The reader needs no Qt: linked only with the libraries it uses, the process starts
# as a program of its own would, without loading Qt Core.
target_link_options(sosi_bench PRIVATE -Wl,--as-needed)
