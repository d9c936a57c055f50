/*
 * Writes the horizontal alignment into a report as an explanatory paragraph followed by a table.
 * Rapport declares the columns and then sends a visitor through the alignment, which adds one row
 * for each element it visits. The column order in Rapport and the order of values in the visitor's
 * Rad are kept in step by hand, so a change in one needs the same change in the other.
 */
#include "alignment/horizontal/report/HorisontalkurvaturRapport.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/numformat/TallFormat.h"
#include "core/report/DocBase.h"
#include "toolkit/util/LoadString.h"

namespace hkurv {

namespace {

// String ids of the caption, the element codes and the column headings.
constexpr int kStart = 5721;
constexpr int kSlutt = 5722;
constexpr int kX1 = 5723;
constexpr int kY1 = 5724;
constexpr int kX2 = 5725;
constexpr int kY2 = 5726;
constexpr int kRadius1 = 5727;
constexpr int kRadius2 = 5728;
constexpr int kKlotoide = 5729;
constexpr int kForklaring = 5732;
constexpr int kKodeSirkelbue = 5733;
constexpr int kKodeRettlinje = 5734;

class RapportVisitor : public ConstVisitor {
public:
    explicit RapportVisitor(Report::ITable& tabell) : tabell_(tabell) {}

    // A straight has neither radius nor parameter and shows 0 in those three columns.
    void VisitRettlinje(const Rettlinje& e) override { Rad(e, kKodeRettlinje, 0.0, 0.0, 0.0); }
    // The radius is constant along an arc, so it fills both the start and the end column.
    void VisitSirkelbue(const Sirkelbue& e) override { Rad(e, kKodeSirkelbue, e.radius(), e.radius(), 0.0); }
    // The clothoid's code is the whole word.
    void VisitKlotoide(const Klotoide& e) override {
        Rad(e, kKlotoide, e.startRadius(), e.endRadius(), e.parameter());
    }

private:
    void Rad(const Element& e, int kode, double r1, double r2, double parameter) {
        tabell_.NyRad("");
        tabell_.Tekst(tkl::LoadStringA(kode), "");
        // One code and nine numbers make up the ten columns. The y value goes before x, so the
        // column headed kX1 holds startPoint().y and the one headed kY1 holds startPoint().x.
        for (double verdi : {e.fromStation(), e.toStation(), r1, r2, parameter, e.startPoint().y, e.startPoint().x,
                             e.endPoint().y, e.endPoint().x})
            tabell_.Tall(verdi, "");
        tabell_.AvsluttRad();
    }

    Report::ITable& tabell_;
};

}  // namespace

void Rapport(const Horisontalkurvatur& kurvatur, Report::DocBase& doc) {
    // Returns before the first paragraph is opened, so that no caption stands without a table.
    if (kurvatur.GiAntall() == 0) return;
    doc.StartAvsnitt();
    doc.Tekst(tkl::LoadStringA(kForklaring));
    doc.AvsluttAvsnitt();

    Report::TTable tabell(doc.LagTabell());
    tabell.Nullstill();
    const int hoeyre = Report::kHoeyre;
    // The column for the element code, the only one without a heading and the only one aligned
    // left.
    tabell.LeggTilKolonneUtenTittel(TallFormat{1, 0}, 0, Report::kVenstre);
    tabell.LeggTilKolonne(*HentTallFormat(Profilnummer), kStart, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Profilnummer), kSlutt, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(RadiusHorisontal), kRadius1, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(RadiusHorisontal), kRadius2, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Klotoideparameter), kKlotoide, "(param)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Koordinat), kX1, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Koordinat), kY1, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Koordinat), kX2, "(m)", hoeyre);
    tabell.LeggTilKolonne(*HentTallFormat(Koordinat), kY2, "(m)", hoeyre);
    tabell.StartInnhold();
    RapportVisitor visitor(tabell);
    kurvatur.Aksepter(visitor);
}

}  // namespace hkurv
