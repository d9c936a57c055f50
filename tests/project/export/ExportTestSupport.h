#pragma once
// Shared by the export tests: golden files, running the outside readers (ezdxf,
// GDAL's ogrinfo, xmllint) and reading back our own DXF as entities.

#include "tests/support/GoldenFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace exporttest {

// Compares with tests/data/project/export/<name>; TAVO_UPDATE_GOLDEN=1 writes it.
inline ::testing::AssertionResult Golden(const std::string& navn, const std::string& tekst) {
    return tavo::test::MatchesGoldenFile(tekst, "project/export", navn);
}

inline std::string Kjoer(const std::string& kommando) {
    std::string ut;
    if (FILE* p = popen(kommando.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) ut.append(buf, n);
        pclose(p);
    }
    return ut;
}

inline bool HarEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// One entity as read from our own file: its type, layer and coordinates (3
// decimals), and the layers of the LAYER table; the same lines as read_dxf.py prints.
inline std::vector<std::string> EgneEntiteter(const std::string& dxf) {
    std::vector<std::pair<int, std::string>> g;
    std::istringstream in(dxf);
    std::string kode, verdi;
    while (std::getline(in, kode) && std::getline(in, verdi)) {
        if (!kode.empty() && kode.back() == '\r') kode.pop_back();
        if (!verdi.empty() && verdi.back() == '\r') verdi.pop_back();
        g.emplace_back(std::stoi(kode), verdi);
    }
    std::vector<std::string> r;
    std::string seksjon;
    std::size_t i = 0;
    while (i < g.size()) {
        if (g[i].first == 2 && i > 0 && g[i - 1].second == "SECTION") seksjon = g[i].second;
        if (g[i].first != 0) {
            ++i;
            continue;
        }
        const std::string type = g[i].second;
        ++i;
        if (type == "LAYER") {
            r.push_back("LAYER " + g[i].second);
            continue;
        }
        if (seksjon != "ENTITIES" || type == "SEQEND" || type == "ENDSEC" || type == "EOF") continue;
        std::string lag, tekst, linje;
        std::vector<std::string> tall;
        bool vertex = type == "VERTEX";
        const std::size_t start = i;
        for (; i < g.size() && g[i].first != 0; ++i) {
            const int k = g[i].first;
            if (k == 8) lag = g[i].second;
            if (k == 1) tekst = " " + g[i].second;
            if ((k >= 10 && k <= 31) && !(type == "POLYLINE") && !(type == "TEXT" && k % 10 == 1)) tall.push_back(g[i].second);
        }
        if (vertex) {
            for (const auto& t : tall) r.back() += " " + t;
            continue;
        }
        const bool mesh = type == "POLYLINE" && [&] {
            for (std::size_t j = start; j < i; ++j)
                if (g[j].first == 70 && g[j].second == "16") return true;
            return false;
        }();
        linje = (mesh ? std::string("MESH") : type) + " " + lag + tekst;
        for (const auto& t : tall) linje += " " + t;
        r.push_back(linje);
    }
    return r;
}

// What ezdxf reads: the same lines (its own layers "0" and "Defpoints" left out).
inline std::vector<std::string> EzdxfEntiteter(const std::filesystem::path& fil) {
    const std::string skript = (tavo::test::dataDir() / "project" / "export" / "read_dxf.py").string();
    const std::string ut = Kjoer("/usr/bin/python3 '" + skript + "' '" + fil.string() + "' 2>&1");
    std::vector<std::string> r;
    std::istringstream in(ut);
    std::string l;
    while (std::getline(in, l)) r.push_back(l);
    return r;
}

// Windows-1252 text as UTF-8 (GDAL gives UTF-8).
inline std::string Utf8(const std::string& t) {
    std::string u;
    for (char c : t) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            u += c;
        } else {
            u += static_cast<char>(0xC0 | (b >> 6));
            u += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return u;
}

// Compares what GDAL's ogrinfo reads of a DXF file with our own entities: one
// feature per entity in file order, on the same layer, with the same coordinates
// (to the file's 3 decimals) and text. GDAL's DXF driver leaves polygon meshes out.
inline ::testing::AssertionResult OgrinfoLeserDetSamme(const std::filesystem::path& fil) {
    const auto egne = EgneEntiteter(tavo::test::readFile(fil));
    struct Trekk {
        std::string lag;
        std::string tekst;
        std::vector<double> tall;
    };
    std::vector<Trekk> ventet;
    for (const auto& e : egne) {
        if (e.rfind("LAYER ", 0) == 0 || e.rfind("MESH ", 0) == 0) continue;
        std::istringstream in(e);
        std::string type;
        Trekk t;
        in >> type >> t.lag;
        if (type == "TEXT") in >> t.tekst;
        double v;
        while (in >> v) t.tall.push_back(v);
        t.lag = Utf8(t.lag);
        ventet.push_back(t);
    }
    const std::string ut = Kjoer("/usr/bin/ogrinfo -ro -al -q '" + fil.string() + "' 2>&1");
    std::vector<Trekk> gdal;
    std::istringstream in(ut);
    std::string l;
    while (std::getline(in, l)) {
        const auto a = l.find_first_not_of(' ');
        if (a == std::string::npos) continue;
        l = l.substr(a);
        if (l.rfind("OGRFeature", 0) == 0) gdal.emplace_back();
        if (gdal.empty()) continue;
        if (l.rfind("Layer (String) = ", 0) == 0) gdal.back().lag = l.substr(17);
        if (l.rfind("Text (String) = ", 0) == 0) gdal.back().tekst = l.substr(16);
        if (l.rfind("LINESTRING", 0) == 0 || l.rfind("POINT", 0) == 0) {
            std::string tall = l.substr(l.find('('));
            for (char& c : tall)
                if (c == '(' || c == ')' || c == ',') c = ' ';
            std::istringstream t(tall);
            double v;
            while (t >> v) gdal.back().tall.push_back(v);
        }
    }
    if (gdal.size() != ventet.size())
        return ::testing::AssertionFailure() << "ogrinfo read " << gdal.size() << " features, we wrote " << ventet.size();
    for (std::size_t i = 0; i < gdal.size(); ++i) {
        const auto& g = gdal[i];
        const auto& v = ventet[i];
        bool lik = g.lag == v.lag && g.tekst == v.tekst && g.tall.size() == v.tall.size();
        for (std::size_t j = 0; lik && j < g.tall.size(); ++j) lik = std::abs(g.tall[j] - v.tall[j]) <= 5e-4;
        if (!lik) return ::testing::AssertionFailure() << "feature " << i << " on layer " << g.lag << " differs";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace exporttest
