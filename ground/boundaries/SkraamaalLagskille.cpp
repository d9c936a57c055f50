/*
 * Builds a boundary polyline from a table of rows that each give a horizontal step and a rise,
 * counted outwards from a centre row holding a height. The table is at once the stored body, the
 * source of the report and the document handed out. The calculation adds the rows up from the
 * centre to each side, and the base class completes it.
 */
#include "ground/boundaries/SkraamaalLagskille.h"

#include "core/calc/Melding.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/ClassTags.h"
#include "core/report/ITable.h"
#include "ground/boundaries/LagskilleRapport.h"
#include "ground/boundaries/LeseDokument.h"
#include "toolkit/util/LoadString.h"

#include <stdexcept>

SkraamaalLagskille::SkraamaalLagskille() : SkraamaalLagskille(0, kNotGiven, CurrentReadingDocument()) {}

SkraamaalLagskille::SkraamaalLagskille(int flate, double profilnummer, platform::Document* parent)
    : KorrigertLagskille(flate, profilnummer), tabell_(std::make_unique<Tabell>(this, parent)) {}

// Deregisters while the table still exists; the table was given this object's pointer, so it goes
// before the base parts do.
SkraamaalLagskille::~SkraamaalLagskille() {
    Avregistrer();
    tabell_.reset();
}

const std::string& SkraamaalLagskille::StaticTag() {
    static const std::string tag(Persistent::tags::SKLD);
    return tag;
}

void SkraamaalLagskille::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    if (!tabell_->SkrivAlle(out)) throw std::runtime_error("Skrivefeil");
    out.EndObject(header);
}

void SkraamaalLagskille::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int stored = in.ReadHeader(header);
    // Only version 2 holds the table in its present form; any other version accepted by ReadHeader
    // goes to the old-form reader.
    const bool ok = stored == 2 ? tabell_->LesAlle(in)
                                : tabell_->LesGammelForm(in, std::string(Persistent::tags::SKTB));
    if (!ok) throw std::runtime_error("Lesefeil");
    in.EndObject(header);
    SettResultat(false);
}

// No copy is made: the caller gets null.
std::unique_ptr<Persistent::Class> SkraamaalLagskille::Clone() const { return nullptr; }

// A lone row counts only once its height is given, but two rows count even without a centre
// height, although UtfoerBeregning then gives false.
bool SkraamaalLagskille::HarPunkter() const {
    return tabell_->GiAntall() > 1 || tabell_->GiSenterhoeyde() != kNotGiven;
}

void SkraamaalLagskille::SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const {
    namespace r = lagskille_rapport;
    r::SkrivHode(tabell, tkl::LoadStringA(1371), tkl::LoadStringA(1372), "");
    r::SettFormat(tabell, 3, TallFormatType::Avstand);
    r::SettFormat(tabell, 4, TallFormatType::Helling);
    const std::string metode = tkl::LoadStringA(1370);
    const unsigned senter = static_cast<unsigned>(tabell_->GiSenterindeks());
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const SkraamaalLagskillePunkt& p = tabell_->Element(i);
        r::StartRad(tabell, GiProfilnummer(), ledetekst, metode);
        // In the centre row Skraamaal holds the height itself, so it is written as text and no
        // slope is shown.
        if (i == senter) {
            tabell.Tekst("CL=", "");
            tabell.Tekst(r::Senterhoeyde(p.Skraamaal, 1353), "");
        } else {
            tabell.Tall(p.Skraamaal, "");
            tabell.Tall(p.Stigning, "");
        }
        tabell.Tekst("", "");
        tabell.AvsluttRad();
    }
}

platform::Document* SkraamaalLagskille::GiDokument() { return tabell_.get(); }

bool SkraamaalLagskille::ErEnkeltverdi() const { return tabell_->GiAntall() < 2; }

bool SkraamaalLagskille::SettVerdiISenter(double hoeyde) {
    // In the centre row, which is row 0 whenever the boundary is a single value.
    unsigned rad = static_cast<unsigned>(tabell_->GiSenterindeks());
    SkraamaalLagskillePunkt senter = tabell_->Element(rad);
    senter.SetFirstValue(hoeyde);
    // The row was changed in a copy; Endre puts it into the table and its answer is passed on.
    return tabell_->Endre(senter, rad);
}

const std::vector<Skillelinje::Punkt>* SkraamaalLagskille::GiRegistrertePunkter() { return &GiPunkter(); }

bool SkraamaalLagskille::UtfoerBeregning() {
    const double h = tabell_->GiSenterhoeyde();
    // Leaves before Toem, so the earlier points stay.
    if (h == kNotGiven) return false;
    Toem();
    TilfoeyPunkt(Punkt(0.0, h));
    double x = 0.0;
    double y = h;
    // The centre index is also the number of left rows, row 0 being nearest the centre. With h =
    // 100, steps 2 and 3 and rises 0.5 and -0.2 give (-2, 100.5) and (-5, 100.3).
    for (unsigned i = 0; i < static_cast<unsigned>(tabell_->GiSenterindeks()); ++i) {
        const SkraamaalLagskillePunkt& p = *tabell_->GiVenstre(i);
        x -= p.HorizontalStep();
        y += p.Rise();
        TilfoeyPunkt(Punkt(x, y));
    }
    // The right side starts from the centre again, not from the outermost left point.
    x = 0.0;
    y = h;
    for (unsigned i = 0; i < tabell_->GiAntallHoeyre(); ++i) {
        const SkraamaalLagskillePunkt& p = *tabell_->GiHoeyre(i);
        x += p.HorizontalStep();
        y += p.Rise();
        TilfoeyPunkt(Punkt(x, y));
    }
    return KorrigertLagskille::UtfoerBeregning();
}

bool SkraamaalLagskille::BehandleMelding(const Melding& melding) {
    // Compares the sender too, so the same code from another object still reaches the base class.
    if (melding.code == kLayerBoundaryChanged && melding.sender == tabell_.get()) return true;
    return KorrigertLagskille::BehandleMelding(melding);
}
