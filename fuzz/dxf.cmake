# The DXF reader, text and binary.
tavo_fuzzer(dxf_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/dxf_text.cpp DEPS toolkit)
tavo_fuzzer(dxf_binary SOURCES ${CMAKE_CURRENT_LIST_DIR}/dxf_binary.cpp DEPS toolkit)
