#!/bin/sh
# Builds the fuzz targets with clang, AddressSanitizer and libFuzzer into build-fuzz/.
set -eu
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAVO_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,fuzzer-no-link" \
    "-DCMAKE_C_FLAGS=-fsanitize=address,fuzzer-no-link"
cmake --build build-fuzz --target "${@:-all}"
