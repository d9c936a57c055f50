/*
 * Finds a drawer for each pipe by its category and lets it paint the pipe, once the alignment has
 * been calculated. The category is looked up in a map of entries; the entry's active flag, the
 * option bits and one shared default drawer decide the outcome. The chosen drawer is pointed at
 * the pipe just before it draws, since one drawer can serve many pipes. Settings stored by older
 * versions are converted to the present meaning of the bits as they are read.
 */
#include "pipes/draw/LedningerTegner.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "pipes/model/LedningskategoriKatalog.h"

#include <cstdint>

namespace {

LedningTegner MedPenn(unsigned stil) {
    LedningTegner t;
    t.Ledningspenn = Penn(stil, platform::RGB(0, 0, 0), 6);
    return t;
}

}  // namespace

LedningerTegner::LedningerTegner(Ledninger* ledninger)
    : Tegner((1u << 0) | (1u << 1)), Kontekst(ledninger), Standardtegner(MedPenn(platform::PS_DOT)) {
    const auto& kategorier = LedningskategoriKatalog::Standardkategorier();
    const unsigned stiler[] = {platform::PS_SOLID, platform::PS_DASHDOT, platform::PS_DASH, platform::PS_DASHDOTDOT};
    for (std::size_t i = 0; i < kategorier.size() && i < 4; ++i) Tegnere[kategorier[i]] = {MedPenn(stiler[i]), true};
}

void LedningerTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    out << static_cast<std::uint64_t>(Tegnere.size());
    for (const auto& [kategori, o] : Tegnere) out << kategori << o.tegner << o.Aktiv;
    out << Standardtegner;
    out.EndObject(header);
}

void LedningerTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    // Everything is read into locals and taken over after EndObject, so a read that throws leaves
    // this drawer as it was.
    Tegner bits;
    bits.Read(in);
    std::map<std::string, Oppfoering> tegnere;
    // An entry takes at least its drawer object.
    const std::uint64_t n = in.ReadCount(8);
    const auto& standard = LedningskategoriKatalog::Standardkategorier();
    for (std::uint64_t f = 0; f < n; ++f) {
        std::string kategori;
        // Before version 2 no category was stored and the position gives it: index 5 becomes "K5".
        // The active flags of indexes 0 to 3 were then option bits, and later entries were active.
        if (v < 2)
            kategori = f < 4 && f < standard.size() ? standard[f] : "K" + std::to_string(f);
        else
            in >> kategori;
        Oppfoering& o = tegnere[kategori];
        o.tegner = LedningTegner();
        in >> o.tegner;
        if (v < 2)
            o.Aktiv = f > 3 || ((bits.alternativer >> f) & 1u) != 0;
        else
            in >> o.Aktiv;
    }
    if (v < 3) bits.FjernAlternativer(0, 3);
    LedningTegner std_;
    if (v >= 4) {
        in >> std_;
    } else {
        bits.SettInnAlternativer(0, 1);
        bits.SettAlternativ(0, false);
        bits.SettAlternativ(1, true);
    }
    // Bit 0 has the opposite sense before version 5. Files older than version 4 had it cleared
    // above, so they end with it set.
    if (v < 5) bits.VekslAlternativ(0);
    in.EndObject(header);
    alternativer = bits.alternativer;
    Tegnere = std::move(tegnere);
    Standardtegner = std_;
}

LedningTegner* LedningerTegner::GiTegner(const std::string& kategori) {
    auto it = Tegnere.find(kategori);
    if (it != Tegnere.end()) {
        // An inactive entry hides its category whatever the bits say; bit 0 matters only for a
        // category without an entry.
        if (!it->second.Aktiv) return nullptr;
        return Bit(1) ? &it->second.tegner : &Standardtegner;
    }
    return Bit(0) ? &Standardtegner : nullptr;
}

void LedningerTegner::SettTegner(const std::string& kategori, const LedningTegner& tegner) {
    Tegnere[kategori].tegner = tegner;
}

// An unknown category gets an entry with a plain drawer here, and from then on bit 0 no longer
// governs it.
void LedningerTegner::SettAktiv(const std::string& kategori, bool aktiv) { Tegnere[kategori].Aktiv = aktiv; }

void LedningerTegner::Tegn(TWorldDC& dc, const WorldBox& R, int plan, double profilnummer) {
    if (!Kontekst || Kontekst->GiAntall() == 0) return;
    Horisontalkurvatur* kurvatur = Kontekst->GiHorisontalkurvatur();
    if (!kurvatur || !kurvatur->Beregn()) return;
    for (unsigned i = Kontekst->GiAntall(); i-- > 0;) {
        Ledning& l = Kontekst->Element(i);
        if (l.GiAntall() == 0 || l.GiKategori().empty()) continue;
        LedningTegner* t = GiTegner(l.GiKategori());
        if (!t) continue;
        t->SettKontekst(&l);
        t->Tegn(dc, R, plan, profilnummer);
    }
}
