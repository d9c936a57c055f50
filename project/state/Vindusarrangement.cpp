#include "project/state/Vindusarrangement.h"

#include "core/persistent/Persistent.h"
#include "core/registration/ClassTags.h"
#include "platform/Text.h"

#include <map>

void Vindusarrangement::LeggTil(std::string klassenavn, std::string tekst) {
    vinduer_.push_back({std::move(klassenavn), std::move(tekst)});
}

std::string Vindusarrangement::OversettGammeltNavn(const std::string& navn) {
    static const std::map<std::string, std::string> tabell = {
        {"class HorisontalkurvaturView", "class HorisontalkurvaturDataView"},
        {"class HPGrafiskView", "class HorisontalplanView"},
        {"class LPGrafiskView", "class LengdeprofilView"},
        {"class ProfilNormalView", "class NormalprofilView"},
        {"class VertikalkurvaturView", "class VertikalkurvaturDataView"},
    };
    const auto it = tabell.find(navn);
    return it == tabell.end() ? navn : it->second;
}

const std::string& Vindusarrangement::StaticTag() {
    static const std::string tag(Persistent::tags::VARR);
    return tag;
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

std::unique_ptr<Persistent::Class> Vindusarrangement::Clone() const {
    return std::make_unique<Vindusarrangement>(*this);
}

std::string ArrangementNavnForFil(const std::filesystem::path& prosjektfil) {
    return "__FILE_" + platform::fromUtf8(prosjektfil.stem().string()) + "__";
}
