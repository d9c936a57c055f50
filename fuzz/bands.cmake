# Fuzz target of the longitudinal-profile bands: any band record ("SRRB", "LERB",
# "LGRB", "OBRB", "THRB", "SHRB", "TFRB", "BURB", "HKRB", "VKRB", "LPRB") or a
# whole longitudinal-profile job ("LPUS"), read and then drawn on a recording DC.
tavo_fuzzer(bands SOURCES ${CMAKE_CURRENT_LIST_DIR}/bands.cpp DEPS printing_bands)
