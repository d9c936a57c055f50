#pragma once
// The text of a saved project, and its lines by number, for tests that change a line
// of a project file and open it again.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

namespace prosjekttekst {

// The text of a file, unpacked when it is gzip.
inline std::string Utpakket(const std::filesystem::path& fil) {
    gzFile gz = gzopen(fil.c_str(), "rb");
    std::string tekst;
    char blokk[1 << 16];
    for (int n; gz && (n = gzread(gz, blokk, sizeof blokk)) > 0;) tekst.append(blokk, static_cast<std::size_t>(n));
    if (gz) gzclose(gz);
    return tekst;
}

// Where line `n` (from 1) starts, and its end (before the line feed).
inline std::pair<std::size_t, std::size_t> Linjested(const std::string& tekst, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = tekst.find('\n', start) + 1;
    return {start, tekst.find('\n', start)};
}

inline std::string Linje(const std::string& tekst, int n) {
    const auto [start, slutt] = Linjested(tekst, n);
    return tekst.substr(start, slutt - start);
}

// Line `n` (from 1) replaced by `ny`.
inline std::string MedLinje(std::string tekst, int n, const std::string& ny) {
    const auto [start, slutt] = Linjested(tekst, n);
    return tekst.replace(start, slutt - start, ny);
}

inline std::string UtenLinje(std::string tekst, int n) {
    const auto [start, slutt] = Linjested(tekst, n);
    return tekst.erase(start, slutt + 1 - start);
}

// The number of the first line that is `linje` (0 when there is none).
inline int Linjenummer(const std::string& tekst, const std::string& linje) {
    const std::size_t i = ("\n" + tekst).find("\n" + linje + "\n");
    if (i == std::string::npos) return 0;
    return static_cast<int>(std::count(tekst.begin(), tekst.begin() + static_cast<std::ptrdiff_t>(i), '\n')) + 1;
}

}  // namespace prosjekttekst
