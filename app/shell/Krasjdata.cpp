/*
 * Turns the four paths of the recovery journal into the text of an INI section and back. Skriv
 * converts each path to profile text and escapes the values when one of them holds a control
 * character, saying so in the section itself. Les goes through the text line by line, gathers the
 * raw values and unescapes them after the last line, so Dekod must undo exactly what Kod does.
 */
#include "app/shell/Krasjdata.h"

#include "platform/Profile.h"

#include <array>

namespace {

// A line break or another control character in a value (a project named so) would
// end the line and start keys of its own. Such a file says "Verdikoding=C" and
// writes its values with C escapes: \\ \n \r \t and \xHH. Files without control
// characters are written as they always were, backslashes and all, and are read
// the old way.
constexpr std::string_view kKoding = "Verdikoding";
constexpr std::string_view kC = "C";

bool ErKontrolltegn(char c) {
    // Where char is signed, a letter such as 0xE5 would be negative and count as below 0x20; as
    // unsigned it is 229 and stays an ordinary character.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

bool TrengerKoding(std::string_view v) {
    for (const char c : v)
        if (ErKontrolltegn(c)) return true;
    return false;
}

std::string Kod(std::string_view v) {
    static constexpr char kHeks[] = "0123456789ABCDEF";
    std::string t;
    for (const char c : v) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is doubled too, or the folder in C:\ny would come back from Dekod as a
        // line break followed by "y".
        if (c == '\\') t += "\\\\";
        else if (c == '\n') t += "\\n";
        else if (c == '\r') t += "\\r";
        else if (c == '\t') t += "\\t";
        else if (ErKontrolltegn(c)) {
            t += "\\x";
            t += kHeks[u >> 4];
            t += kHeks[u & 0xf];
        } else {
            t += c;
        }
    }
    return t;
}

int Heks(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The reverse of Kod; a backslash that begins no known escape stands for itself.
std::string Dekod(std::string_view v) {
    std::string t;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 == v.size()) {
            t += v[i];
            continue;
        }
        const char n = v[i + 1];
        if (n == '\\') t += '\\', ++i;
        else if (n == 'n') t += '\n', ++i;
        else if (n == 'r') t += '\r', ++i;
        else if (n == 't') t += '\t', ++i;
        else if (n == 'x' && i + 3 < v.size() && Heks(v[i + 2]) >= 0 && Heks(v[i + 3]) >= 0) {
            // Both digits are checked by now, so neither Heks gives -1: \x1B becomes 1 * 16 + 11 =
            // 27.
            t += static_cast<char>(Heks(v[i + 2]) * 16 + Heks(v[i + 3]));
            i += 3;
        } else {
            t += v[i];
        }
    }
    return t;
}

}  // namespace

std::string Krasjdata::Skriv() const {
    const std::string p = platform::profilePathText(prosjekt), h = platform::profilePathText(historie),
                      f = platform::profilePathText(feilmelding), u = platform::profilePathText(utgangspunkt);
    // One flag for the four, because Les unescapes all of them or none: a line break in one path
    // also doubles the backslashes of the others.
    const bool kod = TrengerKoding(p) || TrengerKoding(h) || TrengerKoding(f) || TrengerKoding(u);
    const auto verdi = [kod](const std::string& v) { return kod ? Kod(v) : v; };
    std::string t = "[Krasj]\r\n";
    if (kod) t += std::string(kKoding) + "=" + std::string(kC) + "\r\n";
    t += "Prosjekt=" + verdi(p) + "\r\nKommandohistorie=" + verdi(h) + "\r\nFeilmelding=" + verdi(f) + "\r\n";
    if (!utgangspunkt.empty()) t += "Utgangspunkt=" + verdi(u) + "\r\n";
    return t;
}

std::optional<Krasjdata> Krasjdata::Les(std::string_view tekst) {
    if (tekst.size() > kMaksStoerrelse) return std::nullopt;
    std::string prosjekt, historie, feilmelding, utgangspunkt;
    bool iKrasj = false, funnet = false, kodet = false;
    while (!tekst.empty()) {
        const std::size_t slutt = tekst.find('\n');
        std::string_view linje = tekst.substr(0, slutt);
        // After a last line without a line break, npos + 1 would wrap to 0 and hand the same text
        // back for ever; the empty view ends the loop.
        tekst = slutt == std::string_view::npos ? std::string_view() : tekst.substr(slutt + 1);
        if (!linje.empty() && linje.back() == '\r') linje.remove_suffix(1);
        if (!linje.empty() && linje.front() == '[') {
            // Another section's header turns reading off again, while funnet remembers that the
            // section was seen, even one without keys.
            iKrasj = linje == "[Krasj]";
            funnet = funnet || iKrasj;
            continue;
        }
        if (!iKrasj) continue;
        const std::size_t lik = linje.find('=');
        if (lik == std::string_view::npos) continue;
        const std::string_view noekkel = linje.substr(0, lik);
        const std::string verdi(linje.substr(lik + 1));
        if (noekkel == "Prosjekt") prosjekt = verdi;
        else if (noekkel == "Kommandohistorie") historie = verdi;
        else if (noekkel == "Feilmelding") feilmelding = verdi;
        else if (noekkel == "Utgangspunkt") utgangspunkt = verdi;
        else if (noekkel == kKoding) kodet = verdi == kC;
    }
    if (!funnet) return std::nullopt;
    // Decoding waits until here because the key that announces the escapes may stand after the
    // values.
    if (kodet) {
        for (std::string* v : std::array{&prosjekt, &historie, &feilmelding, &utgangspunkt}) *v = Dekod(*v);
    }
    Krasjdata d;
    d.prosjekt = platform::pathFromProfileText(prosjekt);
    d.historie = platform::pathFromProfileText(historie);
    d.feilmelding = platform::pathFromProfileText(feilmelding);
    d.utgangspunkt = platform::pathFromProfileText(utgangspunkt);
    return d;
}
