# Fuzz targets of the PSL text reader and the gzip reader of project files.
tavo_fuzzer(psl_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/psl_reader.cpp DEPS core)
tavo_fuzzer(psl_gzip SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/psl_gzip.cpp DEPS core)
