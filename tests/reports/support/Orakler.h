#pragma once
// What the report tests share: golden files under tests/data/reports, and the outside
// readers that check our output (xmllint against the XHTML 1.1 DTD through the
// system's XML catalogue, unrtf for RTF). A test whose reader is missing skips.

#include "tests/support/GoldenFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace rapporttest {

// Compares with tests/data/reports/<navn>; TAVO_UPDATE_GOLDEN=1 writes it.
inline ::testing::AssertionResult Golden(const std::string& navn, const std::string& tekst) {
    return tavo::test::MatchesGoldenFile(tekst, "reports", navn);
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

inline bool HarXmllint() {
    return std::filesystem::exists("/usr/bin/xmllint") && std::filesystem::exists("/etc/xml/catalog");
}
inline bool HarUnrtf() { return std::filesystem::exists("/usr/bin/unrtf"); }

// The document as it is written, read twice by xmllint, offline: once as plain XML
// without loading the DTD (well-formed, the letters read through the encoding of
// its XML declaration, no entity that only the DTD defines), and once validated
// against the XHTML 1.1 DTD found through the catalogue.
inline ::testing::AssertionResult GyldigXhtml(const std::string& html, const std::string& navn = "rapport.html") {
    const auto fil = tavo::test::homeDir() / ("xmllint-" + navn);
    tavo::test::writeFile(fil, html);
    for (const char* valg : {"--nonet --noout", "--valid --nonet --noout"}) {
        const std::string ut = Kjoer(std::string("XML_CATALOG_FILES=/etc/xml/catalog /usr/bin/xmllint ") + valg + " '" +
                                     fil.string() + "' 2>&1; echo rc=$?");
        if (ut == "rc=0\n") continue;
        tavo::test::writeFile(tavo::test::artifactDir() / ("ugyldig-" + navn), html);
        return ::testing::AssertionFailure() << navn << " (xmllint " << valg << "): " << ut.substr(0, 2000);
    }
    return ::testing::AssertionSuccess();
}

// The text unrtf reads from an RTF document.
inline std::string UnrtfTekst(const std::string& rtf, const std::string& navn = "rapport.rtf") {
    const auto fil = tavo::test::homeDir() / ("unrtf-" + navn);
    tavo::test::writeFile(fil, rtf);
    return Kjoer("/usr/bin/unrtf --text '" + fil.string() + "' 2>/dev/null");
}

// Braces of an RTF document balance (escaped ones not counted) and never go below 0.
inline ::testing::AssertionResult BalanserteKlammer(const std::string& rtf) {
    long dybde = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++dybde;
        if (rtf[i] == '}' && --dybde < 0)
            return ::testing::AssertionFailure() << "a closing brace too many at byte " << i;
    }
    if (dybde != 0) return ::testing::AssertionFailure() << dybde << " groups left open";
    return ::testing::AssertionSuccess();
}

}  // namespace rapporttest
