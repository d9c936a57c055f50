/*
 * Stores, restores and presets the properties of a plan window, and puts its drawing errors into
 * words. Write and Read go through the same sequence inside one object header, the base part first
 * and then the drawer, so a change of order in one needs the same change in the other.
 */
#include "plan_view/window/HorisontalplanVinduEgenskaper.h"

#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"
#include "ui/presets/Oppsett.h"

#include <cstdio>

namespace {
constexpr int kIdTegnefeil = 7003;
constexpr int kIdManglerVegprofil = 7004;
constexpr int kIdIngenTverrprofil = 7005;
}  // namespace

void HorisontalplanVinduEgenskaper::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    GrafiskVindu::Egenskaper::Write(out);
    out << tegner;
    out.EndObject(header);
}

void HorisontalplanVinduEgenskaper::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    // Reading goes into a copy, so an exception from any step leaves this object as it was; the
    // assignment comes only after EndObject has returned.
    HorisontalplanVinduEgenskaper ny(*this);
    ny.GrafiskVindu::Egenskaper::Read(in);
    in >> ny.tegner;
    in.EndObject(header);
    *this = ny;
}

std::optional<std::string> HorisontalplanVinduEgenskaper::SettStandard() {
    SettInnebygd();
    return GrafiskVindu::LesStandardoppsett(*this, PSL::RoadQuantity::Coordinate, PSL::RoadQuantity::Coordinate);
}

void HorisontalplanVinduEgenskaper::SettInnebygd() {
    linjalerPaa = true;
    // The scale is the same along both axes, which keeps angles and shapes in the plan
    // undistorted.
    maalestokk = XYMaalestokk(0.001, 0.001);
    rutenettPaa = true;
    rutenett.SettAlternativ(0, true);
    rutenett.SettAlternativ(3, true);
    rutenett.GiStrekGenerator(0) = RutenettGenerator(1, 25, 25);
    RutenettTegner& linjer = rutenett.GiStrekTegner(0);
    linjer.SettPenn(Penn(platform::PS_DOT, platform::RGB(192, 192, 192), 0));
    linjer.SettAlternativ(0, true);
    linjer.SettSkrift(Skrift("Arial", 25, platform::RGB(0, 0, 0), 400, false, false, false));
    tegner.GiSenterlinjeTegner().senterlinjePenn = Penn(platform::PS_DASH, platform::RGB(0, 0, 0), 0);
}

std::string PlanTegnefeil(const std::exception& e) {
    std::string aarsak;
    // A cast of the address gives null on a mismatch instead of throwing, so the tests can follow
    // one another down to the general case.
    if (dynamic_cast<const KonstruksjonTegner::XVegprofil*>(&e)) aarsak = tkl::LoadStringA(kIdManglerVegprofil);
    else if (dynamic_cast<const KonstruksjonTegner::XIngenTverrprofil*>(&e)) aarsak = tkl::LoadStringA(kIdIngenTverrprofil);
    else aarsak = e.what();
    return tkl::FillPlaceholders(tkl::LoadStringA(kIdTegnefeil), {aarsak});
}
