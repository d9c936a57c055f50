/*
 * Stores and restores a graphic window's view settings, and screens a stored view before a window
 * is given it. Write and Read frame the object with its header and leave the fields to Skriv and
 * Les, which must agree on their order. LesStandardoppsett puts an opened preset through
 * VisningUtenfor and refuses it when a value is out of range; StandardvisningMelding builds the
 * user's message from such texts.
 */
#include "ui/window/GrafiskVinduEgenskaper.h"

#include "core/persistent_geometry/PersistentVektor.h"
#include "core/psl/Storable.h"
#include "ui/presets/Oppsett.h"

namespace GrafiskVindu {

void Egenskaper::Skriv(Persistent::TOStream& out) const {
    // A value the file cannot hold is named by the field of the window's Egenskaper
    // that shows it.
    PSL::WriteNamed("\xABM\xE5lestokk\xBB i vinduets egenskaper", [&] { out << maalestokk; });
    PSL::WriteNamed("\xABSenter\xBB i vinduets egenskaper", [&] { PersistentVektor::SkrivVerdi(out, senter); });
    out << rutenettPaa;
    PSL::WriteNamed("rutenettet i vinduets egenskaper", [&] { out << rutenett; });
    out << linjalerPaa;
}

void Egenskaper::Les(Persistent::TIStream& in, int versjon) {
    // Read into a copy, so that a failure leaves this object as it was.
    Egenskaper ny(*this);
    if (versjon < 3) {
        in >> ny.maalestokk.x >> ny.maalestokk.y;
    } else {
        in >> ny.maalestokk;
    }
    // The centre is stored as a vector, so it is read into one and then converted to a point.
    tkl::linear_algebra::Vector senter;
    PersistentVektor::LesVerdi(in, senter);
    ny.senter = tkl::linear_algebra::Point(senter);
    in >> ny.rutenettPaa >> ny.rutenett;
    // A version 1 object ends after the grid setup, so reading a switch here would consume data
    // that belongs to whatever follows.
    if (versjon >= 2) in >> ny.linjalerPaa;
    *this = ny;
}

void Egenskaper::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Skriv(out);
    out.EndObject(header);
}

void Egenskaper::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    // The version found in the stream, not kVersion, decides which layout Les expects.
    const int versjon = in.ReadHeader(header);
    Les(in, versjon);
    in.EndObject(header);
}

std::optional<std::string> VisningUtenfor(const Egenskaper& e, PSL::RoadQuantity senterX, PSL::RoadQuantity senterY,
                                          const std::string& holder) {
    std::vector<Egenskaper::Visningsverdi> verdier = {{PSL::RoadQuantity::WindowScale, e.maalestokk.x.verdi},
                                                      {PSL::RoadQuantity::WindowScale, e.maalestokk.y.verdi},
                                                      {senterX, e.senter.x},
                                                      {senterY, e.senter.y}};
    // The additions of the window kind go last, because only the first value out of range is
    // reported.
    for (const Egenskaper::Visningsverdi& v : e.FlereVisningsverdier()) verdier.push_back(v);
    for (const Egenskaper::Visningsverdi& v : verdier)
        if (!PSL::ReadValueKeepsRoadRange(v.art, v.verdi)) return PSL::OutOfRoadRangeText(v.art, v.verdi, holder);
    return std::nullopt;
}

std::optional<std::string> LesStandardoppsett(Egenskaper& e, PSL::RoadQuantity senterX, PSL::RoadQuantity senterY,
                                              const std::function<bool(const Egenskaper&)>& tar) {
    std::optional<std::string> utenfor;
    Oppsett::AapneStandard(e, [&](const Persistent::Class& lest) {
        const auto* k = dynamic_cast<const Egenskaper*>(&lest);
        // The type and tar are tested before the ranges, so a preset refused here leaves utenfor
        // empty and the caller gets no text.
        if (!k || (tar && !tar(*k))) return false;
        utenfor = VisningUtenfor(*k, senterX, senterY, "Standardoppsettet");
        return !utenfor;
    });
    return utenfor;
}

std::string StandardvisningMelding(const std::string& hva, const std::vector<std::string>& utenfor) {
    std::string tekst = "Det oppsto en feil ved gjenoppretting av " + hva + ".";
    for (const std::string& linje : utenfor) tekst += "\n" + linje;
    // Singular for exactly one text; none or several give the plural.
    tekst += utenfor.size() == 1 ? "\nDette vinduet vises derfor med standardvisningen."
                                 : "\nDisse vinduene vises derfor med standardvisningen.";
    return tekst;
}

}  // namespace GrafiskVindu
