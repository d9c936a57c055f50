# The KOF record headers.
tavo_fuzzer(kof SOURCES ${CMAKE_CURRENT_LIST_DIR}/kof.cpp DEPS toolkit)
