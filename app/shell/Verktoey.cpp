#include "app/shell/Verktoey.h"

#include <cctype>
#include <limits>

unsigned TekstTilHeltall(std::string_view tekst) {
    std::size_t i = 0;
    while (i < tekst.size() && std::isspace(static_cast<unsigned char>(tekst[i]))) ++i;
    unsigned long long verdi = 0;
    for (; i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9'; ++i) {
        verdi = verdi * 10 + static_cast<unsigned>(tekst[i] - '0');
        // A stream refuses a number that does not fit and gives 0.
        if (verdi > std::numeric_limits<unsigned>::max()) return 0;
    }
    return static_cast<unsigned>(verdi);
}

std::vector<std::string> DelKommandolinje(std::string_view tekst) {
    std::vector<std::string> argumenter;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < tekst.size()) {
        while (i < tekst.size() && blank(tekst[i])) ++i;
        if (i >= tekst.size()) break;
        std::string argument;
        if (tekst[i] == '"') {
            const std::size_t slutt = tekst.find('"', i + 1);
            const std::size_t end = slutt == std::string_view::npos ? tekst.size() : slutt;
            argument = std::string(tekst.substr(i + 1, end - i - 1));
            i = slutt == std::string_view::npos ? tekst.size() : slutt + 1;
        } else {
            const std::size_t start = i;
            while (i < tekst.size() && !blank(tekst[i])) ++i;
            argument = std::string(tekst.substr(start, i - start));
        }
        if (!argument.empty()) argumenter.push_back(std::move(argument));
    }
    return argumenter;
}

std::string LagKommandolinje(const std::vector<std::string>& argumenter) {
    std::string tekst;
    for (const std::string& a : argumenter) {
        if (!tekst.empty()) tekst += ' ';
        if (a.empty() || a.find_first_of(" \t\r\n") != std::string::npos)
            tekst += '"' + a + '"';
        else
            tekst += a;
    }
    return tekst;
}

std::string Filendelse(const std::filesystem::path& fil) {
    const std::string navn = fil.filename().string();
    const std::size_t punkt = navn.rfind('.');
    if (punkt == std::string::npos) return {};
    std::string endelse = navn.substr(punkt);
    for (char& c : endelse)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return endelse;
}
