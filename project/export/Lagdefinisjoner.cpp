/*
 * Holds the 29 layer names in one array indexed by slot and moves them between memory, the
 * settings and ".lagdef" files. Keys, default texts and the array all use the slot as index, while
 * everything read or written as a whole follows Rekkefoelge. The file functions wrap Les and Skriv
 * with a length check, so a set that LesFil would refuse for a too long name is not written by
 * SkrivFil. The rule for valid characters is separate: SjekkLagnavn applies it, and neither
 * reading nor writing here calls it.
 */
#include "project/export/Lagdefinisjoner.h"

#include "core/psl/Storable.h"
#include "platform/InputFile.h"
#include "platform/Profile.h"
#include "platform/WriteGate.h"
#include "project/export/DXFEksport.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/profile/SettingValue.h"

#include <optional>

namespace {

// The position in the table is the slot: entry 23 is the centre line, 24 to 28 the suffixes,
// symbol layer and label layer. Moving an entry would tie names already stored under a key to
// another slot.
constexpr std::array<std::string_view, Lagdefinisjoner::kAntall> kNoekler = {
    "MidtrabattLag",      "KantsteinMidtrabattLag", "RekkverksromMidtrabattLag", "SkulderMidtrabattLag",
    "KjoerefeltLag",      "BreddeutvidelseLag",     "SkulderLag",                "RekkverksromLag",
    "KantsteinFortauLag", "Rabatt1FortauLag",       "Rabatt2FortauLag",          "KantsteinRabattFortauLag",
    "FortauLag",          "SkulderFortauLag",       "RekkverksromFortauLag",     "KantsteinGroeftLag",
    "PlanumLag",          "GroeftLag",              "GroeftebunnLag",            "FjellskjaeringLag",
    "FjellhylleLag",      "AvbruddLag",             "TerrengLag",                "CLLag",
    "SuffiksVenstre",     "SuffiksHoeyre",          "SuffiksFlater",             "SymbolikkLag",
    "PaaskriftLag"};

constexpr int kStrSeksjon = 6756;
constexpr int kStrStandardTema = 21250;
constexpr int kStrStandardAndre = 21280;

}  // namespace

std::string Lagdefinisjoner::Seksjon() { return tkl::LoadStringA(kStrSeksjon); }

// The cast turns a negative slot into a huge index, so at() throws std::out_of_range below 0 as
// well as above 28.
std::string_view Lagdefinisjoner::Noekkel(int slot) { return kNoekler.at(static_cast<std::size_t>(slot)); }

std::string Lagdefinisjoner::Standard(int slot) {
    if (slot < 0 || slot >= kAntall) throw std::out_of_range("Lagdefinisjoner::Standard");
    // The defaults lie in two separate runs of string ids: slot 23 gives 21273, slot 24 gives
    // 21280 and slot 28 gives 21284.
    return tkl::LoadStringA(slot < 24 ? kStrStandardTema + slot : kStrStandardAndre + slot - 24);
}

// The order is 23, 0 to 22, 24, 25, 28, 27, 26. It must name each slot once: the array starts
// zero-filled, so a forgotten entry would stand for slot 0 and the missing slot would be neither
// read nor written.
const std::array<int, Lagdefinisjoner::kAntall>& Lagdefinisjoner::Rekkefoelge() {
    static const std::array<int, kAntall> r = [] {
        std::array<int, kAntall> a{};
        std::size_t k = 0;
        a[k++] = kSenterlinje;
        for (int i = 0; i <= 22; ++i) a[k++] = i;
        a[k++] = kSuffiksVenstre;
        a[k++] = kSuffiksHoeyre;
        a[k++] = kPaaskrift;
        a[k++] = kSymbolikk;
        a[k++] = kSuffiksFlater;
        return a;
    }();
    return r;
}

Lagdefinisjoner Lagdefinisjoner::Standarder() {
    Lagdefinisjoner d;
    for (int i = 0; i < kAntall; ++i) d.navn[static_cast<std::size_t>(i)] = Standard(i);
    return d;
}

Lagdefinisjoner Lagdefinisjoner::Les(const platform::Profile& profil) {
    Lagdefinisjoner d;
    for (int slot : Rekkefoelge()) d.navn[static_cast<std::size_t>(slot)] = profil.GetString(Noekkel(slot), Standard(slot));
    return d;
}

// Stops at the first key that fails; the keys before it stay written.
bool Lagdefinisjoner::Skriv(const platform::Profile& profil) const {
    for (int slot : Rekkefoelge())
        if (!profil.WriteString(Noekkel(slot), navn[static_cast<std::size_t>(slot)])) return false;
    return true;
}

namespace {

// The first layer name longer than a file of layer definitions holds: its slot.
std::optional<int> ForLangtLagnavn(const Lagdefinisjoner& d) {
    // Searches in the settings order, so the centre line's name is reported before the others. A
    // name of exactly the limit passes.
    for (int slot : Lagdefinisjoner::Rekkefoelge())
        if (d.navn[static_cast<std::size_t>(slot)].size() > platform::maxsize::kLayerName) return slot;
    return std::nullopt;
}

std::string LengdeTekst(const Lagdefinisjoner& d, int slot) {
    // \xF8 is the Windows-1252 letter of the message; the escape ends there because y is not a
    // hexadecimal digit.
    return "lagnavnet " + std::string(Lagdefinisjoner::Noekkel(slot)) + " har " +
           std::to_string(d.navn[static_cast<std::size_t>(slot)].size()) + " tegn; et lagnavn kan ha h\xF8yst " +
           std::to_string(platform::maxsize::kLayerName) + " tegn.";
}

}  // namespace

Lagdefinisjoner Lagdefinisjoner::LesFil(const std::filesystem::path& fil) {
    platform::checkInputFile(fil, platform::maxsize::kLayerDefinitions);
    // Keys missing from the file get their defaults in Les, so a file with a few keys still gives
    // a full set. A name that is too long refuses the whole file instead of being cut.
    Lagdefinisjoner d = Les(platform::Profile(Seksjon(), fil));
    if (const auto slot = ForLangtLagnavn(d))
        throw std::runtime_error("Filen \"" + platform::shownPath(fil) + "\": " + LengdeTekst(d, *slot) +
                                 " Filen er ikke lest.");
    return d;
}

bool Lagdefinisjoner::SkrivFil(const std::filesystem::path& fil) const {
    // LesFil refuses a file with a name longer than it takes: such a name is refused
    // here, before a key is written.
    if (const auto slot = ForLangtLagnavn(*this))
        throw PSL::XWriteRefused("Lagdefinisjonene kan ikke skrives: " + LengdeTekst(*this, *slot) +
                                 " En fil med dette navnet kunne ikke leses inn igjen.");
    // The gate first, so that its refusal reaches the user in its words (the open
    // project named as such): a refused key write says only its errno. A Ja to a
    // question holds for the keys' writes that follow.
    if (platform::checkWriteTarget(fil, platform::WriteRole::Other)) platform::rememberReplacedProject(fil);
    return Skriv(platform::Profile(Seksjon(), fil));
}

bool ErGyldigLagnavnTegn(char c) {
    // char may be signed; without the cast, bytes from 0x80 up would be negative, count as control
    // characters and never match the table.
    const auto u = static_cast<unsigned char>(c);
    // Control characters cannot stand in a DXF group value either.
    if (u < 0x20 || u == 0x7F) return false;
    static constexpr unsigned char kUgyldige[] = {0x20, 0x3C, 0x3E, 0x2F, 0x5C, 0x22, 0x27, 0x60, 0x3A, 0x3B, 0x2E,
                                                  0x2C, 0x2B, 0x2A, 0x3D, 0x21, 0x3F, 0x7C, 0xA6, 0x5E, 0xAC, 0x25,
                                                  0x40, 0xA3, 0x80, 0x5B, 0x5D, 0x7B, 0x7D, 0x26, 0x23, 0x7E};
    for (unsigned char x : kUgyldige)
        if (u == x) return false;
    return true;
}

std::string SjekkLagnavn(std::string_view navn) {
    // Trimming comes first, so only characters inside the name can refuse it. An empty result
    // skips the loop and is returned as it is.
    std::string t = DXFEksport::Trimmet(navn);
    for (char c : t)
        if (!ErGyldigLagnavnTegn(c)) throw XUgyldigLagnavn(t);
    return t;
}

EksportAlternativer EksportAlternativer::Les(const platform::Profile& p) {
    EksportAlternativer a;
    // The value already in the struct is passed as the fallback, so the defaults stand only in the
    // member initialisers.
    a.paaskrift = ReadSwitchSetting(p, "Paaskrift", a.paaskrift);
    // The kind of the dialog's field.
    a.profilavstand = ReadSetting(p, "Profilavstand", SettingKind::Of(PSL::RoadQuantity::Offset), a.profilavstand);
    a.glatting = ReadSwitchSetting(p, "Glatting", a.glatting);
    a.symbolikk = ReadSwitchSetting(p, "Symbolikk", a.symbolikk);
    a.flater = ReadSwitchSetting(p, "Flater", a.flater);
    return a;
}

bool EksportAlternativer::Skriv(const platform::Profile& p) const {
    // The && chain stops at the first failing write, leaving the options after it unwritten.
    return p.WriteInt("Paaskrift", paaskrift ? 1 : 0) &&
           p.WriteString("Profilavstand", tkl::FormatNumber(profilavstand, 15, false)) &&
           p.WriteInt("Glatting", glatting ? 1 : 0) && p.WriteInt("Symbolikk", symbolikk ? 1 : 0) &&
           p.WriteInt("Flater", flater ? 1 : 0);
}
