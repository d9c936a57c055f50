/*
 * Supplies what the view and dialog templates need for each kind of point: dialog fields, columns,
 * and the transfer of values between a point and a field or column number. Position is the link
 * between them. Counted from 0, dialog field n is v.at(n) in Sett, and the column added as number
 * n is column n in GiVerdi and SettVerdi, so a changed order must be changed on both sides. A cell
 * edit passes through SettVerdi on a copy of the point, and the base view then hands that copy to
 * an undoable command.
 */
#include "ground/boundaries/gui/LagskilleTabellViews.h"

#include <exception>

namespace {

constexpr QSize kSortertStoerrelse(150, 150);
constexpr QSize kUsortertStoerrelse(180, 150);

// The chained kinds' first value off the centre row: at least a centimetre.
bool LangtNok(double steg) { return steg >= SkraamaalLagskilleTabell::kMinsteSteg; }

}  // namespace

// ---------------------------------------------------------------------------
// Dialog contents

const PunktDlgOppsett& KartPunktTrekk::Dialog() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for callers that keep it.
    static const PunktDlgOppsett o{1001, "Kartpunkt", "Karthøyde",
                                   {{201, "&Avstand:", 8, 2, "m", Avstand}, {202, "&Høyde:", 7, 2, "m", Hoeyde}},
                                   70, 1053, 1051, 1052};
    return o;
}

// The values must come in the order of the dialog's fields: offset, then height. A list that is
// too short makes at() throw std::out_of_range, and no limit is put on the values here.
bool KartPunktTrekk::Sett(Punkt& p, const std::vector<double>& v) {
    p.x = v.at(0);
    p.y = v.at(1);
    return true;
}

const PunktDlgOppsett& BordybdePunktTrekk::Dialog() {
    static const PunktDlgOppsett o{1101, "Bordybde", "Bordybde",
                                   {{201, "&Avstand:", 8, 2, "m", Avstand}, {202, "&Dybde:", 7, 2, "m", Dybde}},
                                   70, 0, 1151, 1152};
    return o;
}

// The second value is a depth, stored in y as typed; turning it into a height is left to the
// boundary, see GiHoeyde of the view.
bool BordybdePunktTrekk::Sett(Punkt& p, const std::vector<double>& v) {
    p.x = v.at(0);
    p.y = v.at(1);
    return true;
}

const PunktDlgOppsett& NivellementPunktTrekk::Dialog() {
    // The first and third fields are both of the kind Hoeyde, so only their position tells the
    // instrument height from the reading.
    static const PunktDlgOppsett o{
        1201, "Nivellementpunkt", "Nivellement",
        {{201, "&Instrumenthøyde:", 7, 2, "m", Hoeyde}, {202, "&Avstand:", 8, 2, "m", Avstand}, {203, "&Høydeavlesning:", 7, 2, "m", Hoeyde}},
        84, 0, 1251, 1252};
    return o;
}

bool NivellementPunktTrekk::Sett(Punkt& p, const std::vector<double>& v) {
    p.instrumenthoeyde = v.at(0);
    p.avstand = v.at(1);
    p.avlesning = v.at(2);
    return true;
}

const PunktDlgOppsett& SkraamaalPunktTrekk::Dialog() {
    static const PunktDlgOppsett o{1301, "Skråmål", "Skråmål",
                                   {{201, "&Skråmål:", 8, 2, "m", Avstand}, {202, "S&tigning:", 7, 2, "m/m", Helling}},
                                   70, 1357, 1356, 1352};
    return o;
}

// Both values are written before the length is tested, so a false result leaves p already changed
// and the caller must not use it as an accepted point. A length equal to kMinsteSteg passes; zero,
// a negative length or NaN does not. The slope is not tested.
bool SkraamaalPunktTrekk::Sett(Punkt& p, const std::vector<double>& v) {
    p.Skraamaal = v.at(0);
    p.Stigning = v.at(1);
    return LangtNok(p.Skraamaal);
}

const PunktDlgOppsett& WaterstangPunktTrekk::Dialog() {
    static const PunktDlgOppsett o{1401, "Waterstang", "Waterstang",
                                   {{201, "&Avstand:", 8, 2, "m", Avstand}, {202, "&Høyde:", 7, 2, "m", Hoeyde}},
                                   80, 1457, 1456, 1452};
    return o;
}

// The same minimum as for slope measurement applies to the horizontal distance, and here too p has
// been filled in when false is returned.
bool WaterstangPunktTrekk::Sett(Punkt& p, const std::vector<double>& v) {
    p.Avstand = v.at(0);
    p.Hoeyde = v.at(1);
    return LangtNok(p.Avstand);
}

// The error text and caption come from the point dialog's setup, so the centre dialog and the
// point dialog of a kind share one message. The centre point is passed by reference because the
// view reads the new height from it after OK.
SkraamaalLagskilleSenterDlg::SkraamaalLagskilleSenterDlg(QWidget* parent, SkraamaalLagskillePunkt& senter)
    : LagskilleSenterDlgT(parent, senter, kRessurs, SkraamaalPunktTrekk::Dialog().feilTekst,
                          SkraamaalPunktTrekk::Dialog().feilTittel) {}

WaterstangLagskilleSenterDlg::WaterstangLagskilleSenterDlg(QWidget* parent, WaterstangLagskillePunkt& senter)
    : LagskilleSenterDlgT(parent, senter, kRessurs, WaterstangPunktTrekk::Dialog().feilTekst,
                          WaterstangPunktTrekk::Dialog().feilTittel) {}

// ---------------------------------------------------------------------------
// Map

const LagskilleViewOppsett& KartLagskilleTabellView::Oppsett() {
    // The base view copies this struct, but the copy still holds pointers to the texts, so they
    // must outlive the views, as string literals do.
    static const LagskilleViewOppsett o{kNavn, CM_TILFOEY, CM_SLETT, CM_ENDRE, "&Tilføy punkt...", "&Slett punkt",
                                        "&Endre punkt...", 1051, 1052, kSortertStoerrelse};
    return o;
}

// Oppsett() is evaluated before the base class is constructed, so it must not depend on the state
// of the view.
KartLagskilleTabellView::KartLagskilleTabellView(KartLagskille::Tabell& tabell, QWidget* parent)
    : LagskilleTabellViewT(tabell, Oppsett(), parent) {}

void KartLagskilleTabellView::LagKolonner() {
    // Clearing first lets the columns be made again without ending up twice in the grid. The same
    // holds for the other kinds.
    DeleteColumns();
    AddColumn(new AvstandColumn(*this, true));
    AddColumn(new HoeydeColumn(*this, true));
}

std::optional<double> KartLagskilleTabellView::GiVerdi(const Punkt& p, int kolonne) const {
    if (kolonne == 0) return p.x;
    if (kolonne == 1) return p.y;
    // An empty result makes GetCellText show an empty cell, whereas a value of 0 is shown as a
    // number.
    return std::nullopt;
}

// On false, SetCellText returns before it issues a command, so the table and the undo history stay
// as they were.
bool KartLagskilleTabellView::SettVerdi(Punkt& p, int kolonne, double verdi) const {
    if (kolonne == 0) p.x = verdi;
    else if (kolonne == 1) p.y = verdi;
    else return false;
    return true;
}

// The row must exist; SvarSynk checks it against the table's count before asking.
std::optional<double> KartLagskilleTabellView::GiHoeyde(unsigned rad) const {
    return GiLagskilleTabell().Element(rad).Hoeyde();
}

// ---------------------------------------------------------------------------
// Drill depth

const LagskilleViewOppsett& BordybdeLagskilleTabellView::Oppsett() {
    static const LagskilleViewOppsett o{kNavn, CM_TILFOEY, CM_SLETT, CM_ENDRE, "&Tilføy bordybde...",
                                        "&Slett bordybde", "&Endre bordybde...", 1151, 1152, kSortertStoerrelse};
    return o;
}

BordybdeLagskilleTabellView::BordybdeLagskilleTabellView(BordybdeLagskilleTabell& tabell, QWidget* parent)
    : LagskilleTabellViewT(tabell, Oppsett(), parent) {}

void BordybdeLagskilleTabellView::LagKolonner() {
    DeleteColumns();
    AddColumn(new AvstandColumn(*this, true));
    AddColumn(new DybdeColumn(*this, true));
}

std::optional<double> BordybdeLagskilleTabellView::GiVerdi(const Punkt& p, int kolonne) const {
    if (kolonne == 0) return p.x;
    // Column 1 shows the stored depth, while the height announced to other views is worked out
    // separately in GiHoeyde.
    if (kolonne == 1) return p.y;
    return std::nullopt;
}

bool BordybdeLagskilleTabellView::SettVerdi(Punkt& p, int kolonne, double verdi) const {
    if (kolonne == 0) p.x = verdi;
    else if (kolonne == 1) p.y = verdi;
    else return false;
    return true;
}

// The boundary's height at the point: none while it cannot be calculated (no
// terrain to measure the depth from).
std::optional<double> BordybdeLagskilleTabellView::GiHoeyde(unsigned rad) const {
    KorrigertLagskille* l = GiLagskille();
    // The boundary must be calculated before its height is asked for. An empty result makes
    // SvarSynk return false, so moving to such a row announces nothing.
    if (!l || !l->Beregn()) return std::nullopt;
    try {
        // The height is looked up by the point's offset, not by its row number.
        return l->GiHoeyde(GiLagskilleTabell().Element(rad).Avstand());
    } catch (const std::exception&) {
        // The request comes from a cell change or from another view's question, so a failed lookup
        // is turned into no answer instead of an exception passing through them.
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Levelling

const LagskilleViewOppsett& NivellementLagskilleTabellView::Oppsett() {
    static const LagskilleViewOppsett o{kNavn, CM_TILFOEY, CM_SLETT, CM_ENDRE, "&Tilføy punkt...", "&Slett punkt",
                                        "&Endre punkt...", 1251, 1252, kSortertStoerrelse};
    return o;
}

NivellementLagskilleTabellView::NivellementLagskilleTabellView(NivellementLagskille::Tabell& tabell, QWidget* parent)
    : LagskilleTabellViewT(tabell, Oppsett(), parent) {}

void NivellementLagskilleTabellView::LagKolonner() {
    DeleteColumns();
    // Two height columns stand on either side of the offset, so here the offset is column 1, not
    // column 0 as in the map and drill-depth views.
    AddColumn(new HoeydeColumn(1254, *this, true));
    AddColumn(new AvstandColumn(*this, true));
    AddColumn(new HoeydeColumn(1255, *this, true));
}

std::optional<double> NivellementLagskilleTabellView::GiVerdi(const Punkt& p, int kolonne) const {
    switch (kolonne) {
    case 0: return p.instrumenthoeyde;
    case 1: return p.avstand;
    case 2: return p.avlesning;
    default: return std::nullopt;
    }
}

bool NivellementLagskilleTabellView::SettVerdi(Punkt& p, int kolonne, double verdi) const {
    switch (kolonne) {
    case 0: p.instrumenthoeyde = verdi; return true;
    case 1: p.avstand = verdi; return true;
    case 2: p.avlesning = verdi; return true;
    default: return false;
    }
}

// The announced height is asked of the point itself, since the columns show the instrument height
// and the reading and neither is passed on as the point's height.
std::optional<double> NivellementLagskilleTabellView::GiHoeyde(unsigned rad) const {
    return GiLagskilleTabell().Element(rad).Hoeyde();
}

// ---------------------------------------------------------------------------
// Slope measurement

const LagskilleViewOppsett& SkraamaalLagskilleTabellView::Oppsett() {
    static const LagskilleViewOppsett o{kNavn, CM_TILFOEY, CM_SLETT, CM_ENDRE, "&Tilføy punkt...", "&Slett punkt",
                                        "&Endre punkt...", 1356, 1352, kUsortertStoerrelse};
    return o;
}

// 1353 is the string placed after the centre-line height in the centre row.
SkraamaalLagskilleTabellView::SkraamaalLagskilleTabellView(SkraamaalLagskilleTabell& tabell, QWidget* parent)
    : UsortertLagskilleTabellViewT(tabell, Oppsett(), 1353, parent) {}

void SkraamaalLagskilleTabellView::LagKolonner() {
    DeleteColumns();
    AddColumn(new AvstandColumn(1360, *this, true));
    // In the centre row this slope column shows the centre-line height instead: the base view
    // handles that row first, with height decimals and its own quantity for checking typed values.
    AddColumn(new HellingColumn(1361, *this, true));
}

// Cell texts of the centre row do not pass through here; the base view writes "CL=" and the height
// itself.
std::optional<double> SkraamaalLagskilleTabellView::GiVerdi(const Punkt& p, int kolonne) const {
    if (kolonne == 0) return p.Skraamaal;
    if (kolonne == 1) return p.Stigning;
    return std::nullopt;
}

// No minimum length is tested here, unlike in Sett of the dialog. If the table refuses the point
// with a std::runtime_error, SetCellText catches it and shows the kind's message.
bool SkraamaalLagskilleTabellView::SettVerdi(Punkt& p, int kolonne, double verdi) const {
    if (kolonne == 0) p.Skraamaal = verdi;
    else if (kolonne == 1) p.Stigning = verdi;
    else return false;
    return true;
}

// ---------------------------------------------------------------------------
// Water-level rod

const LagskilleViewOppsett& WaterstangLagskilleTabellView::Oppsett() {
    static const LagskilleViewOppsett o{kNavn, CM_TILFOEY, CM_SLETT, CM_ENDRE, "&Tilføy punkt...", "&Slett punkt",
                                        "&Endre punkt...", 1456, 1452, kUsortertStoerrelse};
    return o;
}

WaterstangLagskilleTabellView::WaterstangLagskilleTabellView(WaterstangLagskilleTabell& tabell, QWidget* parent)
    : UsortertLagskilleTabellViewT(tabell, Oppsett(), 1453, parent) {}

// The order is distance, then height. Column 1 also carries the centre-line height in the centre
// row, so moving it would break the base view's handling of that row.
void WaterstangLagskilleTabellView::LagKolonner() {
    DeleteColumns();
    AddColumn(new AvstandColumn(*this, true));
    AddColumn(new HoeydeColumn(*this, true));
}

std::optional<double> WaterstangLagskilleTabellView::GiVerdi(const Punkt& p, int kolonne) const {
    if (kolonne == 0) return p.Avstand;
    // This is the point's own stored value; the height announced to other views comes from the
    // table's Position for the row.
    if (kolonne == 1) return p.Hoeyde;
    return std::nullopt;
}

// A centre-line height typed in the grid does not arrive here; the base view stores it with
// SetFirstValue.
bool WaterstangLagskilleTabellView::SettVerdi(Punkt& p, int kolonne, double verdi) const {
    if (kolonne == 0) p.Avstand = verdi;
    else if (kolonne == 1) p.Hoeyde = verdi;
    else return false;
    return true;
}
