# Reading a generated 100 MB text DXF map (see dxf_bench.cpp and dxf_compare.sh).
tavo_benchmark(dxf_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/dxf_bench.cpp DEPS toolkit)
