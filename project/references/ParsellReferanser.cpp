/*
 * Translates between the objects of a project and the short texts that name them, in both
 * directions. CreateReference compares addresses and Dereference compares texts, testing the kinds
 * in the same order, so a kind added to one needs its counterpart in the other. Without a project,
 * or for anything but the project itself while it is closed, both end in std::logic_error.
 */
#include "project/references/ParsellReferanser.h"

#include "cross_section/model/references/TverrprofilReferanser.h"
#include "project/document/Parsell.h"
#include "typical_section/model/NormalprofilParameter.h"

namespace {

// Brings every pointer to the common base, so that == compares the same base part whatever class
// the argument has.
const PersistentReference::Object* Som(const PersistentReference::Object* o) { return o; }

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool Begynner(const std::string& tekst, const std::string& tag) { return tekst.rfind(tag, 0) == 0; }

}  // namespace

std::string ParsellReferanser::CreateReference(const PersistentReference::Object* o) {
    Parsell* p = parsell_;
    if (p && o) {
        if (o == Som(p)) return "PARS";
        if (p->IsOpen()) {
            // The station table, its cross-sections and the point tables of their
            // measured boundaries.
            if (auto tekst = TverrprofilReferanser::LagReferanse(*p->GiProfilinndeling(), o)) return *tekst;
            if (o == Som(p->GiHorisontalkurvatur())) return p->GiHorisontalkurvatur()->Tag();
            if (o == Som(p->GiVertikalkurvatur())) return p->GiVertikalkurvatur()->Tag();
            if (o == Som(p->GiNormalprofil())) return p->GiNormalprofil()->Tag();
            // A parameter of another typical section must get no name here, since the text would
            // later be looked up in this project's section; it falls through to the throw instead.
            if (const auto* par = dynamic_cast<const Normalprofil::Parameter*>(o);
                par && par->GetParentDoc() == p->GiNormalprofil()) {
                const std::string side = par->GiTillegg();
                // An empty side would leave nothing after the last "#", which FinnVegParameter
                // refuses as corrupt; "-" gives it a word to read.
                return "VPAR#" + par->GiNavn() + "#" + (side.empty() ? std::string("-") : side);
            }
            if (o == Som(p->GiLedninger())) return p->GiLedninger()->Tag();
            if (const auto* l = dynamic_cast<const Ledning*>(o)) {
                const Ledninger& ledninger = *p->GiLedninger();
                // The index is the pipe's position at this moment, so the text finds the same pipe
                // only while the order before it is unchanged.
                for (unsigned i = 0; i < ledninger.GiAntall(); ++i)
                    if (&ledninger.Element(i) == l) return "LEDN#" + std::to_string(i);
            }
            if (o == Som(p->GiStikkrenner())) return p->GiStikkrenner()->Tag();
        }
    }
    throw std::logic_error("Tavo::CreateReference: Unknown object!");
}

PersistentReference::Object* ParsellReferanser::Dereference(const std::string& t) {
    Parsell* p = parsell_;
    if (p) {
        if (t == "PARS") return p;
        if (p->IsOpen()) {
            if (PersistentReference::Object* o = TverrprofilReferanser::FinnObjekt(*p->GiProfilinndeling(), t)) return o;
            if (t == p->GiHorisontalkurvatur()->Tag()) return p->GiHorisontalkurvatur();
            if (t == p->GiVertikalkurvatur()->Tag()) return p->GiVertikalkurvatur();
            if (t == p->GiNormalprofil()->Tag()) return p->GiNormalprofil();
            if (Begynner(t, "VPAR")) return FinnVegParameter(t);
            if (t == p->GiLedninger()->Tag()) return p->GiLedninger();
            // For "LEDN#2" the index 2 is read after the five-character prefix, and the table must
            // hold at least three pipes.
            if (Begynner(t, "LEDN")) return &FinnElement<Ledning>(*p->GiLedninger(), t);
            if (t == p->GiStikkrenner()->Tag()) return p->GiStikkrenner();
        }
    }
    throw std::logic_error("Tavo::Dereference: Unknown reference!");
}

PersistentReference::Object* ParsellReferanser::FinnVegParameter(const std::string& t) const {
    if (t.size() <= 5) throw std::logic_error("FinnVegParameter: Korrupt referanse!");
    // In "VPAR#Bredde#-" the search from 5 finds the second "#" at 11, so the name is the 6
    // characters from 5 and the side is "-".
    const std::size_t skille = t.find('#', 5);
    if (skille == std::string::npos) throw std::logic_error("FinnVegParameter: Korrupt referanse!");
    const std::string navn = t.substr(5, skille - 5);
    std::istringstream in(t.substr(skille + 1));
    std::string side;
    if (!(in >> side)) throw std::logic_error("FinnVegParameter: Korrupt referanse!");
    Normalprofil::Parameter* parameter = parsell_->GiNormalprofil()->FinnParameter(navn, side);
    if (!parameter) throw std::logic_error("FinnVegParameter: Ukjent referanse!");
    return parameter;
}
