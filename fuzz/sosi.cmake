# The SOSI reader and its feature-code register files.
tavo_fuzzer(sosi SOURCES ${CMAKE_CURRENT_LIST_DIR}/sosi.cpp DEPS toolkit)
tavo_fuzzer(sosi_register SOURCES ${CMAKE_CURRENT_LIST_DIR}/sosi_register.cpp DEPS toolkit)
foreach(target sosi sosi_register)
    target_compile_definitions(${target} PRIVATE TAVO_SOSI_REGISTER_DIR="${PROJECT_SOURCE_DIR}/resources/sosi")
endforeach()
