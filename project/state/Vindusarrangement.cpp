#include "project/state/Vindusarrangement.h"

#include "core/persistent/Persistent.h"
#include "core/registration/ViewClassNames.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

void Vindusarrangement::LeggTil(std::string klassenavn, std::string tekst) {
    vinduer_.push_back({std::move(klassenavn), std::move(tekst)});
}

std::string Vindusarrangement::OversettGammeltNavn(const std::string& navn) {
    // The old names are stored text only; today's are the views' own.
    static const std::map<std::string, std::string> tabell = {
        {"class HorisontalkurvaturView", view_class::kHorisontalkurvaturDataView},
        {"class HPGrafiskView", view_class::kHorisontalplanView},
        {"class LPGrafiskView", view_class::kLengdeprofilView},
        {"class ProfilNormalView", view_class::kNormalprofilView},
        {"class VertikalkurvaturView", view_class::kVertikalkurvaturDataView},
    };
    const auto it = tabell.find(navn);
    return it == tabell.end() ? navn : it->second;
}

void Vindusarrangement::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << static_cast<std::uint64_t>(vinduer_.size());
    for (const auto& v : vinduer_) out << v.klassenavn << v.tekst;
    out.EndObject(header);
}

namespace {

bool ErKlassenavn(const std::string& tekst) { return tekst.rfind("class ", 0) == 0; }

// The inline window text of versions below 5: values up to the next class name or
// the end of the input.
std::string LesInnebygdTekst(Persistent::TIStream& in) {
    std::string tekst;
    for (;;) {
        const auto posisjon = in.Tell();
        const auto igjen = in.Remaining();
        if (igjen && *igjen == 0) break;
        std::string verdi;
        try {
            in >> verdi;
        } catch (const std::runtime_error&) {
            // A value that cannot be read at the very end ends the text; damage
            // anywhere else is damage.
            in.Seek(posisjon);
            const auto rest = in.Remaining();
            if (rest && *rest <= 1) break;
            throw;
        }
        if (ErKlassenavn(verdi)) {
            in.Seek(posisjon);
            break;
        }
        tekst += verdi;
        tekst += '\n';
    }
    return tekst;
}

}  // namespace

void Vindusarrangement::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    // Each entry holds two strings of at least a line end each.
    const std::uint64_t antall = in.ReadCount(2);
    std::vector<Vindu> lest;
    lest.reserve(antall);
    for (std::uint64_t i = 0; i < antall; ++i) {
        Vindu v;
        in >> v.klassenavn;
        if (versjon < 4) v.klassenavn = OversettGammeltNavn(v.klassenavn);
        if (versjon < 5)
            v.tekst = LesInnebygdTekst(in);
        else
            in >> v.tekst;
        lest.push_back(std::move(v));
    }
    in.EndObject(header);
    vinduer_ = std::move(lest);
}

namespace {

// The key text of a path: Windows-1252 as shown, with the characters a preset name
// may not hold, '%' and control characters written as "%XX"; a character Windows-1252
// lacks (or a byte that is not UTF-8) is written as its UTF-8 bytes, "%XX" each. So
// two different paths never give the same text.
std::string Noekkeltekst(const std::string& utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string ut;
    auto kode = [&](unsigned char b) {
        ut += '%';
        ut += kHex[b >> 4];
        ut += kHex[b & 0x0F];
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7F || b == '%' || std::strchr("\\/:*?\"<>|", b))
                kode(b);
            else
                ut += static_cast<char>(b);
            ++i;
            continue;
        }
        // One character's bytes: the lead byte and its continuation bytes; a byte
        // that begins no whole character stands alone.
        std::size_t n = b >= 0xF8 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        for (std::size_t k = 1; k < n; ++k)
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                n = 1;
                break;
            }
        const std::string sekvens = utf8.substr(i, n);
        const std::string tegn = platform::fromUtf8(sekvens);
        if (n > 1 && tegn.size() == 1 && tegn != "?" && static_cast<unsigned char>(tegn[0]) >= 0x80)
            ut += tegn;
        else
            for (char c : sekvens) kode(static_cast<unsigned char>(c));
        i += n;
    }
    return ut;
}

// 64-bit FNV-1a: the same on every machine and run.
std::uint64_t Fnv1a(const std::string& tekst) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : tekst) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::string ArrangementNavnForFil(const std::filesystem::path& prosjektfil) {
    std::error_code ec;
    std::filesystem::path sti = std::filesystem::absolute(prosjektfil, ec);
    if (ec) sti = prosjektfil;
    const std::string tekst = Noekkeltekst(sti.lexically_normal().string());
    // A preset is one file: its name, in UTF-8 and with ".VARR" after it, must stay
    // within the 255 bytes of a file name. A longer path keeps its end (the file's
    // name and the folders nearest it) after a hash of the whole path.
    constexpr std::size_t kStoerst = 240;
    const std::string navn = "__FILE_" + tekst + "__";
    if (platform::toUtf8(navn).size() <= kStoerst) return navn;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(tekst)));
    const std::string foran = "__FILE_" + std::string(hash) + "~";
    std::size_t start = tekst.size();
    // Characters from the end while the UTF-8 name still fits.
    std::size_t bytes = platform::toUtf8(foran).size() + 2;
    while (start > 0) {
        const std::size_t b = platform::toUtf8(tekst.substr(start - 1, 1)).size();
        if (bytes + b > kStoerst) break;
        bytes += b;
        --start;
    }
    std::string slutt = tekst.substr(start);
    // From the first whole folder on, when there is one.
    if (const auto skille = slutt.find("%2F"); skille != std::string::npos) slutt = slutt.substr(skille);
    return foran + slutt + "__";
}

std::string ArrangementNavnForFilstamme(const std::filesystem::path& prosjektfil) {
    return "__FILE_" + platform::fromUtf8(prosjektfil.stem().string()) + "__";
}
