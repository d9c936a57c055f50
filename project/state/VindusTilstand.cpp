/*
 * Saves and restores one window's placement, its optional station and tab, and the properties
 * objects the caller hands in. Skriv picks the lowest version that can hold the values, and Les
 * uses that version to decide what follows, so the two must change together. SomTekst and LesTekst
 * run the same pair over a string. UtenforOmraade is a separate step that judges a state against
 * the limits of its window.
 */
#include "project/state/VindusTilstand.h"

#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/ClassTags.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace {

// The flags of version 3: which values follow.
constexpr std::int32_t kHarProfilnummer = 1;
constexpr std::int32_t kHarFane = 2;

}  // namespace

const std::string& VindusTilstand::StaticTag() {
    static const std::string tag(Persistent::tags::PMCW);
    return tag;
}

void VindusTilstand::Skriv(Persistent::TOStream& out, const Persistent::Class* grafisk,
                           const Persistent::Class* tverrprofil) const {
    // A tab forces version 3 with or without a station, a station alone gives 2, and neither gives
    // 1.
    const Persistent::Header header{StaticTag(), fane ? 3 : profilnummer ? 2 : 1};
    out.BeginObject(header);
    out << visning << minX << minY << maksX << maksY << venstre << hoeyre << topp << bunn;
    if (fane) {
        // A tab alone gives 2, a tab with a station 3; without the flags a reader could not tell
        // which value comes next.
        out << static_cast<std::int32_t>((profilnummer ? kHarProfilnummer : 0) | kHarFane);
        if (profilnummer) out << *profilnummer;
        out << *fane;
    } else if (profilnummer) {
        out << *profilnummer;
    }
    if (grafisk) out << *grafisk;
    if (tverrprofil) out << *tverrprofil;
    out.EndObject(header);
}

// The caller must pass the same kinds of properties objects, or null, as when writing, because the
// version and flags do not say which of them follow.
void VindusTilstand::Les(Persistent::TIStream& in, Persistent::Class* grafisk, Persistent::Class* tverrprofil) {
    const Persistent::Header header{StaticTag(), kVersjon};
    const int versjon = in.ReadHeader(header);
    VindusTilstand lest;
    in >> lest.visning >> lest.minX >> lest.minY >> lest.maksX >> lest.maksY >> lest.venstre >> lest.hoeyre >>
        lest.topp >> lest.bunn;
    // Version 2 stores no flags but means the same as the station flag, so the older versions can
    // share the branches below; version 1 gives 0.
    std::int32_t flagg = versjon == 2 ? kHarProfilnummer : 0;
    if (versjon >= 3) {
        in >> flagg;
        // An unknown bit, such as 4, could announce a value this reader cannot place, and
        // everything after it would be misread.
        if ((flagg & ~(kHarProfilnummer | kHarFane)) != 0) in.ThrowInputError();
    }
    if (flagg & kHarProfilnummer) {
        double x = 0.0;
        in >> x;
        // A station that is no number is damage, not a place to go to.
        if (!std::isfinite(x)) in.ThrowInputError();
        lest.profilnummer = x;
    }
    if (flagg & kHarFane) {
        std::int32_t f = 0;
        in >> f;
        // Only a negative tab can be refused here; whether it is too high depends on the window's
        // number of tabs, which UtenforOmraade gets from arter.
        if (f < 0) in.ThrowInputError();
        lest.fane = f;
    }
    // Read straight into the caller's objects, in the order Skriv wrote them; only the placement,
    // station and tab wait in lest.
    if (grafisk) grafisk->Read(in);
    if (tverrprofil) tverrprofil->Read(in);
    in.EndObject(header);
    *this = lest;
}

std::optional<std::string> VindusTilstand::UtenforOmraade(const std::string& vindu,
                                                          const GrafiskVindu::Egenskaper* grafisk,
                                                          const Visningsarter& arter) const {
    const std::string holder = "Vinduet \xAB" + vindu + "\xBB";
    if (profilnummer && !PSL::InRoadRange(PSL::RoadQuantity::Station, *profilnummer))
        return PSL::OutOfRoadRangeText(PSL::RoadQuantity::Station, *profilnummer, holder);
    if (grafisk)
        if (std::optional<std::string> utenfor =
                GrafiskVindu::VisningUtenfor(*grafisk, arter.senterX, arter.senterY, holder))
            return utenfor;
    // Tabs count from 0 in the state but from 1 in the message: fane 3 in a window with 3 tabs is
    // reported as tab 4. Widening before adding 1 keeps the largest 32-bit value from overflowing.
    if (fane && (*fane < 0 || *fane >= arter.faner))
        return holder + " har fane " + std::to_string(static_cast<long long>(*fane) + 1) + ", men vinduet har " +
               std::to_string(arter.faner) + (arter.faner == 1 ? " fane." : " faner.");
    return std::nullopt;
}

std::string VindusTilstand::SomTekst(const Persistent::Class* grafisk, const Persistent::Class* tverrprofil) const {
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    Skriv(out, grafisk, tverrprofil);
    return tekst.str();
}

void VindusTilstand::LesTekst(const std::string& tekst, Persistent::Class* grafisk, Persistent::Class* tverrprofil) {
    std::istringstream kilde(tekst);
    PSL::TIStream_PSL in(kilde);
    Les(in, grafisk, tverrprofil);
}
