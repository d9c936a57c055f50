/*
 * Helpers for command lines, numbers in text and file extensions, and the recognition of drawing
 * files by their content. Recognition reads one block from the start of a file with Hode, and
 * TegningsformatAvInnhold looks in it for the marks of DXF and SOSI. KrevTegningsformat and
 * AvvisTegning build on that answer in opposite directions: the first throws when neither form is
 * found, with a message that HvaFilenEr makes from the same bytes, and the second throws when one
 * is. The file's extension has no part in this; HarTegningsendelse looks at the name alone.
 */
#include "app/shell/Verktoey.h"

#include "platform/InputFile.h"
#include "toolkit/dxf/Parser.h"
#include "toolkit/util/ByteOrderMark.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>

// Leading blanks are skipped and reading stops at the first character that is no digit: " 12abc"
// gives 12, while "-5" and an empty text give 0, which a caller can't tell from a written 0.
unsigned TekstTilHeltall(std::string_view tekst) {
    std::size_t i = 0;
    while (i < tekst.size() && std::isspace(static_cast<unsigned char>(tekst[i]))) ++i;
    unsigned long long verdi = 0;
    for (; i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9'; ++i) {
        // The limit is tested after each digit, so verdi fits in an unsigned before it is
        // multiplied and the wider type has room for the next step.
        verdi = verdi * 10 + static_cast<unsigned>(tekst[i] - '0');
        // A stream refuses a number that does not fit and gives 0.
        if (verdi > std::numeric_limits<unsigned>::max()) return 0;
    }
    return static_cast<unsigned>(verdi);
}

// A quote counts only where an argument begins, and the next quote ends it even without a blank
// after it: "a b"c gives "a b" and "c". Without a closing quote the argument runs to the end of
// the text. Empty arguments are dropped.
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

// Quotes go round an argument that holds a blank, so that DelKommandolinje gets it back whole: the
// two arguments "ny vei.psl" and "x" become "ny vei.psl" x.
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

// The last dot of the file name decides, and the dot is part of the answer: "plan.v2.DXF" gives
// ".dxf". Dots in folder names don't count. Only A to Z are made small, so the answer does not
// depend on the locale.
std::string Filendelse(const std::filesystem::path& fil) {
    const std::string navn = fil.filename().string();
    const std::size_t punkt = navn.rfind('.');
    if (punkt == std::string::npos) return {};
    std::string endelse = navn.substr(punkt);
    for (char& c : endelse)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return endelse;
}

namespace {

// A line of the head without its surrounding blanks (a DXF writer may pad its group
// codes).
std::string_view Trimmet(std::string_view linje) {
    const std::size_t start = linje.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    const std::size_t slutt = linje.find_last_not_of(" \t\r");
    return linje.substr(start, slutt - start + 1);
}

}  // namespace

namespace {

// The file's first bytes, as many as tell its form; nothing for a file that is no
// regular file (a FIFO or a device would hold the read for good) or cannot be read.
std::optional<std::string> Hode(const std::filesystem::path& fil) {
    std::error_code feil;
    if (!std::filesystem::is_regular_file(fil, feil)) return std::nullopt;
    std::ifstream in(fil, std::ios_base::binary);
    if (!in) return std::nullopt;
    constexpr std::size_t kHode = 4096;
    std::string hode(kHode, '\0');
    in.read(hode.data(), static_cast<std::streamsize>(kHode));
    // A file shorter than the block sets the stream's fail state, but gcount still tells how much
    // came. An empty file thus gives an empty text, not nullopt, and HvaFilenEr can call it empty.
    hode.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return hode;
}

bool ErSiffer(char c) { return c >= '0' && c <= '9'; }

// A byte no text file holds: a control character other than the blanks and line ends.
bool ErBinaer(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F; }

// What the first bytes of a file of neither form show it is, in words that name it:
// a DWG drawing and its version, a zip archive, an XML (or GML) file, an empty file,
// another binary file or another text, each with what to do.
constexpr const char* kVerken =
    "Filen er verken en DXF-fil (den begynner ikke med en seksjon) eller en SOSI-fil (den begynner ikke med .HODE)";

// The order of the tests matters. The signatures of known binary forms come before the general
// test for binary bytes, which would otherwise answer for a zip archive with its control bytes,
// and the first line is quoted only when nothing else fits.
std::string HvaFilenEr(std::string_view hode) {
    // A DWG drawing begins with its version, "AC" and four digits ("AC1015").
    if (hode.size() >= 6 && hode.substr(0, 2) == "AC" && std::all_of(hode.begin() + 2, hode.begin() + 6, ErSiffer))
        return "Filen er en DWG-tegning (versjon " + std::string(hode.substr(0, 6)) +
               "), ikke en DXF-fil: programmet leser bare DXF. Lagre tegningen som DXF, og importer den.";
    if (hode.starts_with("PK\x03\x04") || hode.starts_with("PK\x05\x06"))
        return "Filen er et zip-arkiv, ikke en DXF- eller SOSI-fil. Pakk ut DXF- eller SOSI-filen det holder, og "
               "importer den.";
    std::string_view tekst = hode;
    if (tekst.starts_with(tkl::kUtf8ByteOrderMark)) tekst.remove_prefix(tkl::kUtf8ByteOrderMark.size());
    const std::size_t start = tekst.find_first_not_of(" \t\r\n\f");
    if (start == std::string_view::npos) return "Filen er tom: den har ingen data.";
    tekst.remove_prefix(start);
    if (tekst.starts_with("<")) {
        std::string smaa(tekst);
        std::transform(smaa.begin(), smaa.end(), smaa.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const bool gml = smaa.find("gml") != std::string::npos;
        return std::string(gml ? "Filen er en GML-fil (XML)" : "Filen er en XML-fil") +
               ", ikke en DXF- eller SOSI-fil: programmet leser ikke XML. Lagre " + (gml ? "kartet" : "dataene") +
               " som SOSI eller DXF, og importer det.";
    }
    if (std::any_of(hode.begin(), hode.end(), [](char c) { return ErBinaer(static_cast<unsigned char>(c)); })) {
        static constexpr char kHeks[] = "0123456789ABCDEF";
        std::string bytes;
        for (std::size_t i = 0; i < hode.size() && i < 8; ++i) {
            const auto b = static_cast<unsigned char>(hode[i]);
            bytes += std::string(i ? " " : "") + kHeks[b >> 4] + kHeks[b & 0x0F];
        }
        return std::string(kVerken) + ", og ingen tekstfil: den begynner med bytene " + bytes + ".";
    }
    // Other text: its first line, as much of it as a message holds.
    constexpr std::size_t kLinje = 60;
    // Without a line end find_first_of gives npos, and min then takes 60. The dots below are added
    // only when the line goes on: one of exactly 60 characters is shown without them.
    std::string linje(tekst.substr(0, std::min(tekst.find_first_of("\r\n"), kLinje)));
    if (linje.size() == kLinje && tekst.size() > kLinje && tekst[kLinje] != '\n' && tekst[kLinje] != '\r')
        linje += "...";
    return std::string(kVerken) + ". Den f\xF8rste linjen er \xAB" + linje + "\xBB.";
}

}  // namespace

Tegningsformat TegningsformatAvInnhold(const std::filesystem::path& fil) {
    const std::optional<std::string> lest = Hode(fil);
    if (!lest) return Tegningsformat::Ukjent;
    // The views taken below point into this text, so it must outlive them.
    const std::string& hode = *lest;
    if (hode.size() >= tkl::dxf::kBinarySentinelSize &&
        std::memcmp(hode.data(), tkl::dxf::kBinarySentinel, tkl::dxf::kBinarySentinelSize) == 0)
        return Tegningsformat::DXF;
    std::string_view rest(hode);
    if (rest.starts_with(tkl::kUtf8ByteOrderMark)) rest.remove_prefix(tkl::kUtf8ByteOrderMark.size());
    // The first two lines that hold something.
    std::vector<std::string_view> linjer;
    // Blank lines are passed over and padding is trimmed, so "  0" and "SECTION" with a carriage
    // return compare equal to the plain words at the end.
    while (!rest.empty() && linjer.size() < 2) {
        const std::size_t slutt = rest.find('\n');
        const std::string_view linje = Trimmet(rest.substr(0, slutt));
        if (!linje.empty()) linjer.push_back(linje);
        if (slutt == std::string_view::npos) break;
        rest.remove_prefix(slutt + 1);
    }
    if (linjer.empty()) return Tegningsformat::Ukjent;
    // A SOSI reader passes over comment lines before the head.
    std::string_view sosi(hode);
    if (sosi.starts_with(tkl::kUtf8ByteOrderMark)) sosi.remove_prefix(tkl::kUtf8ByteOrderMark.size());
    while (!sosi.empty()) {
        const std::size_t slutt = sosi.find('\n');
        const std::string_view linje = Trimmet(sosi.substr(0, slutt));
        if (!linje.empty() && linje[0] != '!') {
            // The first line that is neither blank nor a comment settles the SOSI question; a
            // .HODE further down does not count.
            if (linje.substr(0, 5) == ".HODE") return Tegningsformat::SOSI;
            break;
        }
        if (slutt == std::string_view::npos) break;
        sosi.remove_prefix(slutt + 1);
    }
    // Group code 999 is a DXF comment, which may stand before the first section, so its second
    // line can be any text that is not blank.
    if (linjer.size() == 2 && ((linjer[0] == "0" && linjer[1] == "SECTION") || linjer[0] == "999"))
        return Tegningsformat::DXF;
    return Tegningsformat::Ukjent;
}

Tegningsformat FinnTegningsformat(const std::filesystem::path& fil) { return TegningsformatAvInnhold(fil); }

Tegningsformat KrevTegningsformat(const std::filesystem::path& fil, std::uintmax_t stoerst) {
    platform::checkInputFile(fil, stoerst);
    const Tegningsformat format = TegningsformatAvInnhold(fil);
    if (format == Tegningsformat::Ukjent) {
        // The head is read again only to word the error; if that read fails, the general sentence
        // stands alone.
        const std::optional<std::string> hode = Hode(fil);
        throw std::runtime_error("Ukjent filformat. " + (hode ? HvaFilenEr(*hode) : std::string(kVerken) + "."));
    }
    return format;
}

// Returns quietly for a file of neither form, and also for one that can't be read, so the caller
// must still handle those itself.
void AvvisTegning(const std::filesystem::path& fil) {
    switch (TegningsformatAvInnhold(fil)) {
        case Tegningsformat::DXF: throw std::runtime_error("Filen er en DXF-fil, og den leses ikke av denne importen.");
        case Tegningsformat::SOSI: throw std::runtime_error("Filen er en SOSI-fil, og den leses ikke av denne importen.");
        case Tegningsformat::Ukjent: break;
    }
}

bool HarTegningsendelse(const std::filesystem::path& fil) {
    const std::string endelse = Filendelse(fil);
    return endelse == ".dxf" || endelse == ".sos";
}
