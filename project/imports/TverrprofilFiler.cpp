#include "project/imports/TverrprofilFiler.h"

#include "core/numformat/TallFormat.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "project/imports/ImportFeil.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <istream>
#include <iterator>
#include <limits>
#include <string>

XImportFormat::XImportFormat(long linje) : XImport(tkl::LoadStringOrEmpty(5161)), linje_(linje) {}
XImportNoSupport::XImportNoSupport() : XImport(tkl::LoadStringOrEmpty(5164)) {}
XImportTomFil::XImportTomFil() : XImport(tkl::LoadStringOrEmpty(5160)) {}

namespace {

std::string MedProfilnummer(double profilnummer) {
    std::string tekst = tkl::LoadStringOrEmpty(5162);
    char tall[64];
    std::snprintf(tall, sizeof tall, "%.2f", profilnummer);
    const std::size_t at = tekst.find("%.2f");
    if (at != std::string::npos) tekst.replace(at, 4, tall);
    return tekst;
}

}  // namespace

XImportTilfoey::XImportTilfoey(double profilnummer) : XImportTverrprofil(MedProfilnummer(profilnummer), profilnummer) {}

namespace tverrprofilfil {

namespace {

// The words of a text with the line each stands on.
class Ord {
public:
    explicit Ord(std::istream& in) : tekst_(LesAlt(in)) {}

    const std::string& Tekst() const { return tekst_; }
    // The next word, or false at the end.
    bool Neste(std::string& ord) {
        HoppOverRom();
        if (pos_ >= tekst_.size()) return false;
        const std::size_t start = pos_;
        while (pos_ < tekst_.size() && !std::isspace(static_cast<unsigned char>(tekst_[pos_]))) ++pos_;
        ord.assign(tekst_, start, pos_ - start);
        return true;
    }
    // The first character of the next word, or 0 at the end.
    char Titt() {
        HoppOverRom();
        return pos_ < tekst_.size() ? tekst_[pos_] : '\0';
    }
    bool Slutt() { return Titt() == '\0'; }
    long Linje() const { return linje_; }
    std::size_t Igjen() const { return tekst_.size() - pos_; }

private:
    static std::string LesAlt(std::istream& in) {
        tkl::SkipUtf8ByteOrderMark(in);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void HoppOverRom() {
        while (pos_ < tekst_.size() && std::isspace(static_cast<unsigned char>(tekst_[pos_]))) {
            if (tekst_[pos_] == '\n') ++linje_;
            ++pos_;
        }
    }
    std::string tekst_;
    std::size_t pos_ = 0;
    long linje_ = 1;
};

// A number that is the whole of its word (".prv").
double Tall(Ord& ord) {
    std::string w;
    if (!ord.Neste(w)) throw XImportFormat(ord.Linje());
    const auto v = tkl::ParseFieldDecimal(w);
    if (!v || !PSL::IsStorable(*v)) throw XImportFormat(ord.Linje());
    return PSL::AsStored(*v);
}

// A count of points: an integer without a sign, the whole of its word.
unsigned long LesHeltall(const std::string& w, long linje) {
    const auto v = tkl::ParseFieldUnsigned(w);
    if (!v || *v > std::numeric_limits<unsigned long>::max()) throw XImportFormat(linje);
    return static_cast<unsigned long>(*v);
}

unsigned long Antall(Ord& ord) {
    std::string w;
    if (!ord.Neste(w)) throw XImportFormat(ord.Linje());
    return LesHeltall(w, ord.Linje());
}

// A number with a comma or a point as decimal sign, the whole of its word, rounded to
// the decimals of a number-format kind.
double LesTall(const std::string& w, unsigned type, long linje) {
    std::string t = w;
    for (char& c : t)
        if (c == ',') c = '.';
    const auto lest = tkl::ParseFieldDecimal(t);
    if (!lest || !PSL::IsStorable(*lest)) throw XImportFormat(linje);
    const double v = *lest;
    int desimaler = 3;
    if (TallFormat* f = HentTallFormat(type)) desimaler = f->Desimaler;
    const double skala = std::pow(10.0, desimaler);
    const double avrundet = std::round(v * skala) / skala;
    return PSL::AsStored(std::isfinite(avrundet) ? avrundet : v);
}

}  // namespace

std::vector<Profil> LesPrv(std::istream& in) {
    Ord ord(in);
    if (ord.Slutt()) throw XImportTomFil();
    std::vector<Profil> profiler;
    while (!ord.Slutt()) {
        Profil p;
        p.profilnummer = Tall(ord);
        const unsigned long venstre = Antall(ord);
        const unsigned long hoeyre = Antall(ord);
        const double senter = Tall(ord);
        // Each pair needs at least four bytes ("x y" and white space).
        if (venstre > ord.Igjen() / 4 || hoeyre > ord.Igjen() / 4 || venstre + hoeyre > ord.Igjen() / 4)
            throw XImportFormat(ord.Linje());
        p.punkter.reserve(venstre + hoeyre + 1);
        p.punkter.push_back({0.0, senter});
        for (unsigned long i = 0; i < venstre + hoeyre; ++i) {
            const double a = Tall(ord);
            const double h = Tall(ord);
            p.punkter.push_back({a, h});
        }
        profiler.push_back(std::move(p));
    }
    return profiler;
}

std::vector<Profil> LesVips(std::istream& in) {
    Ord ord(in);
    std::string w;
    if (ord.Titt() == 'T') ord.Neste(w);
    if (ord.Slutt()) throw XImportTomFil();
    std::vector<Profil> profiler;
    while (!ord.Slutt()) {
        std::string hode[9];
        for (auto& h : hode)
            if (!ord.Neste(h)) throw XImportFormat(ord.Linje());
        const long linje = ord.Linje();
        if (hode[0] != "P") throw XImportFormat(linje);
        const double profilnummer = LesTall(hode[1], Profilnummer, linje);
        const unsigned long foerste = LesHeltall(hode[2], linje);
        LesHeltall(hode[3], linje);
        LesTall(hode[4], Hoeyde, linje);
        for (int i = 5; i < 8; ++i) LesTall(hode[i], Dybde, linje);
        const unsigned long art = LesHeltall(hode[8], linje);
        if (foerste != 0) {
            while (!ord.Slutt() && ord.Titt() != 'P') ord.Neste(w);
            continue;
        }
        if (art != 1) throw XImportNoSupport();
        Profil p;
        p.profilnummer = profilnummer;
        double fortegn = -1.0;
        double forrige = 3.4028234663852886e38;
        while (!ord.Slutt() && ord.Titt() != 'P') {
            std::string linjeord[4];
            for (auto& l : linjeord)
                if (!ord.Neste(l)) throw XImportFormat(ord.Linje());
            const long l = ord.Linje();
            const double avstand = LesTall(linjeord[0], Avstand, l);
            const double hoeyde = LesTall(linjeord[1], Hoeyde, l);
            LesTall(linjeord[2], Dybde, l);
            LesHeltall(linjeord[3], l);
            if (avstand > forrige) fortegn = 1.0;
            forrige = avstand;
            // Adding +0 makes the centre point's -0 a plain 0.
            const double forskyvning = fortegn * avstand + 0.0;
            // Every point lies beyond the one before it, from left to right. One at
            // the offset of another, or back towards the centre on the right, is no
            // section's point: two records run together where a "P" line was lost,
            // or point lines out of their order.
            if (!p.punkter.empty() && !(forskyvning > p.punkter.back().avstand)) throw XImportFormat(l);
            p.punkter.push_back({forskyvning, hoeyde});
        }
        profiler.push_back(std::move(p));
    }
    return profiler;
}

// The gate of every import, passed by the numbers of a cross-section file as the
// boundaries will hold them, before any cross-section changes. (The reader refuses
// such a number on its line already; this is what makes sure.) Then the stations,
// offsets and heights must be ones a road has: a station of 1e15 would stretch
// everything drawn along the road over a length no window can walk.
void SjekkImport(const std::vector<tverrprofilfil::Profil>& profiler) {
    PSL::CheckImport([&](Persistent::TOStream& out) {
        for (const auto& profil : profiler) {
            out << profil.profilnummer;
            for (const auto& punkt : profil.punkter) out << punkt.avstand << punkt.hoeyde;
        }
    });
    for (const auto& profil : profiler) {
        PSL::CheckRoadValue(PSL::RoadQuantity::Station, profil.profilnummer);
        for (const auto& punkt : profil.punkter) {
            PSL::CheckRoadValue(PSL::RoadQuantity::Offset, punkt.avstand);
            PSL::CheckRoadValue(PSL::RoadQuantity::Height, punkt.hoeyde);
        }
    }
}

}  // namespace tverrprofilfil
