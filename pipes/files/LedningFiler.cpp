// The pipe files: the program's own ".ldnr" (the pipes document as one PSL object),
// the pipe drawing as AC1006 DXF and the pipe KOF file.
//
// The exports make their whole text before they touch the stream, so that a pipe
// that cannot be written (a category that is no layer name, an alignment that
// cannot place a point) leaves nothing half written; a stream that fails on the way
// is an error, never a success.

#include "core/calc/Meldingskanal.h"
#include "core/psl/ControlCharacterRefusal.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/psl/XRead.h"
#include "pipes/files/LedningFil.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "platform/DocumentChanges.h"
#include "toolkit/dxf/Entities.h"
#include "toolkit/dxf/Error.h"
#include "toolkit/kof/Kof.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/NumberText.h"

#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kSkrivefeil = "Skrivefeil";

// Fixed notation with three decimals and '.' as the point, whatever the locale,
// rounded as every export rounds.
std::string Tall(double v) { return tkl::FormatNumber(v, 3); }

// Writes a finished text and checks that the stream took it.
void SkrivTekst(std::ostream& out, const std::string& tekst) {
    out << tekst;
    out.flush();
    if (!out) throw std::runtime_error(kSkrivefeil);
}

class DxfTekst {
public:
    explicit DxfTekst(std::string& ut) : ut_(ut) {}
    DxfTekst& operator()(const char* linje) {
        ut_ += linje;
        ut_ += '\n';
        return *this;
    }
    DxfTekst& operator()(const std::string& linje) {
        ut_ += linje;
        ut_ += '\n';
        return *this;
    }
    DxfTekst& operator()(const char* kode, double verdi) { return (*this)(kode)(Tall(verdi)); }

private:
    std::string& ut_;
};

void SkrivDXFEntiteter(const Ledning& ledning, std::string& ut) {
    if (ledning.GiAntall() == 0) return;
    const std::string lag = ledning.GiKategori();
    DxfTekst dxf(ut);
    for (const Polylinje& linje : ledning.GiPolylinjer()) {
        dxf("0")("POLYLINE")("8")(lag)("66")("1")("62")("256")("10", 0.0)("20", 0.0)("30", 0.0)("70")("8");
        for (const auto& p : linje) dxf("0")("VERTEX")("8")(lag)("10", p.x)("20", p.y)("30", p.z)("70")("32");
        dxf("0")("SEQEND");
    }
    for (unsigned i = 0; i < ledning.GiAntall(); ++i) {
        const Ledningsknekk& k = ledning.Element(i);
        if (!k.ErKum() || k.GiDiameter() <= 0) continue;
        const auto plan = k.GiPunkt();
        const double z = k.GiHoeydeTopp();
        dxf("0")("CIRCLE")("8")(lag)("10", plan.x)("20", plan.y)("30", z)("40", k.GiDiameter() / 2000.0);
        if (tkl::IsBlank(k.GiNummer())) continue;
        dxf("0")("TEXT")("8")(lag)("40", 1.0)("72")("4")("50", 0.0)("1")(k.GiNummer());
        dxf("10", plan.x)("20", plan.y)("30", z)("11", plan.x)("21", plan.y)("31", z);
    }
}

void SkrivKOFPost(std::ostream& out, const tkl::kof::Record& post) {
    post.Write(out);
    out << '\n';
}

void SkrivKOFPoster(const Ledning& ledning, std::ostream& ut) {
    if (ledning.GiAntall() == 0) return;
    for (const Polylinje& linje : ledning.GiPolylinjer()) {
        SkrivKOFPost(ut, tkl::kof::Program(91, "", ledning.GiNavn()));
        for (const auto& p : linje)
            SkrivKOFPost(ut, tkl::kof::Coordinate("", ledning.GiKategori(), p.y, p.x, p.z, std::nullopt, ""));
        SkrivKOFPost(ut, tkl::kof::Program(99, "", ""));
    }
}

// Nothing but white space may follow the pipes object.
void SjekkSlutt(std::istream& in) {
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return;
    for (;;) {
        const int c = buffer->sgetc();
        if (c == std::char_traits<char>::eof()) return;
        if (!(c == ' ' || (c >= '\t' && c <= '\r')))
            throw PSL::XRead(buffer->pubseekoff(0, std::ios::cur, std::ios::in));
        buffer->sbumpc();
    }
}

}  // namespace

// --- one pipe -----------------------------------------------------------------------------

std::string Ledning::GiDXFLagnavn() const {
    if (tkl::dxf::IsInvalidLayerName(kategori_)) {
        throw tkl::dxf::Error("Kategori for ledning " + navn_ + " er et ugyldig DXF lagnavn (\"" + kategori_ +
                              "\").\nOmgå dette problemet ved å endre kategori til et gyldig DXF lagnavn.");
    }
    return kategori_;
}

void Ledning::EksporterDXF(std::ostream& out) const {
    std::string tekst;
    SkrivDXFEntiteter(*this, tekst);
    SkrivTekst(out, tekst);
}

void Ledning::EksporterKOF(std::ostream& out) const {
    std::ostringstream tekst;
    SkrivKOFPoster(*this, tekst);
    SkrivTekst(out, tekst.str());
}

// --- the pipes document ---------------------------------------------------------------------

void Ledninger::EksporterLDNR(std::ostream& out) const {
    // The import refuses a text with a control character on its line: such a text is
    // refused here, naming it and its pipe, before anything is written.
    for (const Ledning* ledning : elementer_) {
        const std::string eier = "i ledningen \xAB" + PSL::ControlCharactersAsQuestionMarks(ledning->GiNavn()) + "\xBB";
        PSL::CheckNoControlCharacter(ledning->GiNavn(), "Navnet p\xE5 ledningen");
        PSL::CheckNoControlCharacter(ledning->GiKategori(), "Kategorien", eier);
        for (unsigned k = 0; k < ledning->GiAntall(); ++k) {
            const Ledningsknekk& p = ledning->Element(k);
            const std::string punkt = "i punktet ved profilnummer " + Tall(p.GiProfilnummer()) + " " + eier;
            PSL::CheckNoControlCharacter(p.GiNummer(), p.ErKum() ? "Kumnummeret" : "Nummeret", punkt);
            PSL::CheckNoControlCharacter(p.GiMateriell(), "Materiellet", punkt);
        }
    }
    {
        PSL::TOStream_PSL psl(out);
        // The import refuses a longer line: refused here naming the object.
        psl.SetLongestText(PSL::kLongestProjectText);
        Write(psl);
    }
    out.flush();
    if (!out) throw std::runtime_error(kSkrivefeil);
}

void KontrollerLDNR(std::istream& in) {
    // Read beside the open pipes, on a channel of its own: no change of theirs is
    // counted, and nothing the scratch document sends reaches the project.
    platform::UncountedDocumentChanges ikkeTelt;
    SeparateChannel egenKanal;
    Ledninger lest;
    LesLDNR(in, lest);
}

void LesLDNR(std::istream& in, Ledninger& lest) {
    {
        tkl::SkipUtf8ByteOrderMark(in);
        PSL::TIStream_PSL psl(in);
        // A line longer than the project could save is refused on its line.
        psl.SetLongestText(PSL::kLongestProjectText);
        // A name with a control character ("\0S2") is refused on its line, as the
        // other imports refuse one.
        psl.SetRefuseControlCharacters(true);
        lest.Read(psl);
        SjekkSlutt(in);
    }
    // What the project could not save does not come in, nor a point no road has.
    PSL::CheckImport(lest);
    for (unsigned i = 0; i < lest.GiAntall(); ++i) {
        const Ledning& ledning = lest.Element(i);
        for (unsigned k = 0; k < ledning.GiAntall(); ++k) {
            const Ledningsknekk& p = ledning.Element(k);
            PSL::CheckRoadValue(PSL::RoadQuantity::Station, p.GiProfilnummer());
            PSL::CheckRoadValue(PSL::RoadQuantity::Offset, p.GiAvstand());
            for (double h : {p.GiLagretRoerhoeydeForegaaende(), p.GiLagretRoerhoeydePaafoelgende(), p.GiHoeydeTopp(),
                             p.GiHoeydeBunn()})
                PSL::CheckRoadValue(PSL::RoadQuantity::Height, h);
        }
    }
}

void Ledninger::ImporterLDNR(std::istream& in) {
    // The whole file goes into a scratch document that announces nothing; this one
    // changes only when everything was read.
    Ledninger lest(nullptr, false);
    LesLDNR(in, lest);
    std::vector<std::unique_ptr<Ledning>> kopier;
    kopier.reserve(lest.GiAntall());
    for (unsigned i = 0; i < lest.GiAntall(); ++i) kopier.push_back(Kopier(lest.Element(i)));
    decltype(elementer_) nye;
    nye.reserve(kopier.size());
    for (auto& kopi : kopier) nye.push_back(kopi.release());
    decltype(elementer_) gamle;
    gamle.swap(elementer_);
    elementer_.swap(nye);
    SlettElementer(gamle);
    SettResultat(false);
    // Marks the document changed, sends the one LedningEndring and refreshes the views.
    Toemt();
}

void Ledninger::EksporterDXF(std::ostream& out) const {
    if (!HarPunkter()) {
        SkrivTekst(out, std::string());
        return;
    }
    // Every category must be a layer name before anything is made.
    std::vector<std::string> lag;
    std::set<std::string> sett;
    for (const Ledning* ledning : elementer_) {
        std::string navn = ledning->GiDXFLagnavn();
        if (sett.insert(navn).second) lag.push_back(std::move(navn));
    }
    std::string tekst;
    DxfTekst dxf(tekst);
    dxf("0")("SECTION")("2")("HEADER")("9")("$ACADVER")("1")("AC1006")("9")("$CLAYER")("8")("0")("0")("ENDSEC");
    dxf("0")("SECTION")("2")("TABLES")("0")("TABLE")("2")("LAYER");
    for (const std::string& navn : lag) dxf("0")("LAYER")("2")(navn)("70")("0")("62")("6")("6")("CONTINUOUS");
    dxf("0")("ENDTAB")("0")("ENDSEC")("0")("SECTION")("2")("ENTITIES");
    for (const Ledning* ledning : elementer_) SkrivDXFEntiteter(*ledning, tekst);
    dxf("0")("ENDSEC")("0");
    tekst += "EOF";
    SkrivTekst(out, tekst);
}

void Ledninger::EksporterKOF(std::ostream& out) const {
    std::ostringstream tekst;
    if (HarPunkter()) {
        SkrivKOFPost(tekst, tkl::kof::Comment("Ledninger"));
        for (const Ledning* ledning : elementer_) SkrivKOFPoster(*ledning, tekst);
    }
    SkrivTekst(out, tekst.str());
}
