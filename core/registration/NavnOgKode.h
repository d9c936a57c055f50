#pragma once
// A surface material of a cross-section layer: a name and an integer code.

#include <string>
#include <utility>

class NavnOgKode {
public:
    NavnOgKode(std::string navn, int kode) : navn(std::move(navn)), kode(kode) {}

    std::string navn;
    int kode;
};
