# Fuzz target of the horizontal alignment's stored forms and the calculations run on
# whatever they read.
tavo_fuzzer(horizontal SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/horizontal.cpp DEPS alignment_horizontal)
