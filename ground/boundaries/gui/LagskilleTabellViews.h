/*
 * Binds five kinds of boundary to shared dialog and view templates. A trait struct per kind names
 * the point type, supplies the dialog layout and converts between a point and a vector of field
 * values. The add and change dialogs are built on that trait, and each view takes the point, its
 * dialogs and the table type as template arguments. A view is constructed on a boundary's own
 * table, passed by non-const reference. Two families run through it all: sorted kinds, and chained
 * kinds, which use other base templates and also have a centre dialog.
 */
#pragma once
// The point views and dialogs of the five measured boundary kinds.
//
//   view                             menu  add/delete/change  dialog  columns
//   KartLagskilleTabellView          1000  1001 1002 1003     1001    Avstand, Høyde
//   BordybdeLagskilleTabellView      1100  1101 1102 1103     1101    Avstand, Dybde
//   NivellementLagskilleTabellView   1200  1201 1202 1203     1201    Instr.høyde, Avstand, Avlesning
//   SkraamaalLagskilleTabellView     1300  1301 1302 1303     1301    Skråmål, Stigning (centre 1302)
//   WaterstangLagskilleTabellView    1400  1401 1402 1403     1401    Avstand, Høyde (centre 1402)
//
// The announced height of a point: the map point's height, the drill-depth
// boundary's height at the point's offset (none while the boundary cannot be
// calculated), the levelling point's instrument height less the reading, and for
// the chained kinds the centre-line height plus the rises out to the point.

#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"
#include "ground/boundaries/commands/PunktHandling.h"
#include "ground/boundaries/gui/LagskilleDialoger.h"
#include "ground/boundaries/gui/LagskilleTabellView.h"

#include <vector>

// ---------------------------------------------------------------------------
// What each kind's dialogs show and how a point's values go to and from the fields.

struct KartPunktTrekk {
    using Punkt = KartLagskillePunkt;
    // Goes with the other choices for the kind: true here is paired with the TD dialog bases and
    // LagskilleTabellViewT, false with the TDU bases and UsortertLagskilleTabellViewT. Change them
    // together.
    static constexpr bool kSortert = true;
    static const PunktDlgOppsett& Dialog();
    // The position in the vector is the only link between a value and its field, so Sett has to
    // read v in this same order: a point with x 12.5 and y 3.2 gives {12.5, 3.2}.
    static std::vector<double> Verdier(const Punkt& p) { return {p.x, p.y}; }
    static bool Sett(Punkt& p, const std::vector<double>& v);
};

struct BordybdePunktTrekk {
    using Punkt = BordybdeLagskillePunkt;
    static constexpr bool kSortert = true;
    static const PunktDlgOppsett& Dialog();
    // Here y goes under the heading Dybde, so it is not the height announced for the point.
    static std::vector<double> Verdier(const Punkt& p) { return {p.x, p.y}; }
    static bool Sett(Punkt& p, const std::vector<double>& v);
};

struct NivellementPunktTrekk {
    using Punkt = NivellementLagskillePunkt;
    static constexpr bool kSortert = true;
    static const PunktDlgOppsett& Dialog();
    // Three values, with the instrument height first and the distance second: {52.30, 25.0, 1.85}
    // is a reading of 1.85 at distance 25.0.
    static std::vector<double> Verdier(const Punkt& p) { return {p.instrumenthoeyde, p.avstand, p.avlesning}; }
    static bool Sett(Punkt& p, const std::vector<double>& v);
};

// The chained kinds refuse a step shorter than one centimetre.
struct SkraamaalPunktTrekk {
    using Punkt = SkraamaalLagskillePunkt;
    // Row order carries meaning in a chained kind, because a height sums the rises before it. From
    // a centre at 100.0, rises of 0.5 and then -0.2 give 100.5 and 100.3; swapped, they give 99.8
    // and 100.3.
    static constexpr bool kSortert = false;
    static const PunktDlgOppsett& Dialog();
    static std::vector<double> Verdier(const Punkt& p) { return {p.Skraamaal, p.Stigning}; }
    static bool Sett(Punkt& p, const std::vector<double>& v);
};

struct WaterstangPunktTrekk {
    using Punkt = WaterstangLagskillePunkt;
    static constexpr bool kSortert = false;
    static const PunktDlgOppsett& Dialog();
    static std::vector<double> Verdier(const Punkt& p) { return {p.Avstand, p.Hoeyde}; }
    static bool Sett(Punkt& p, const std::vector<double>& v);
};

// ---------------------------------------------------------------------------
// Dialogs

#define TAVO_PUNKTDIALOGER(K, Trekk, TilfoeyBase, EndreBase)                                    \
    class K##LagskilleTilfoeyDlg : public LagskilleTilfoeyDlgT<Trekk, TilfoeyBase<Trekk::Punkt>> { \
    public:                                                                                      \
        using LagskilleTilfoeyDlgT::LagskilleTilfoeyDlgT;                                        \
    };                                                                                           \
    class K##LagskilleEndreDlg : public LagskilleEndreDlgT<Trekk, EndreBase<Trekk::Punkt>> {     \
    public:                                                                                      \
        using LagskilleEndreDlgT::LagskilleEndreDlgT;                                            \
    };

// Each use defines two classes with K pasted into their names, here KartLagskilleTilfoeyDlg and
// KartLagskilleEndreDlg, which the views below take as template arguments. The base gets
// Trekk::Punkt, so dialog and trait cannot disagree on the point type. The constructors are
// inherited from the templates.
TAVO_PUNKTDIALOGER(Kart, KartPunktTrekk, TDTilfoeyDlgT, TDEndreDlgT)
TAVO_PUNKTDIALOGER(Bordybde, BordybdePunktTrekk, TDTilfoeyDlgT, TDEndreDlgT)
TAVO_PUNKTDIALOGER(Nivellement, NivellementPunktTrekk, TDTilfoeyDlgT, TDEndreDlgT)
TAVO_PUNKTDIALOGER(Skraamaal, SkraamaalPunktTrekk, TDUTilfoeyDlgT, TDUEndreDlgT)
TAVO_PUNKTDIALOGER(Waterstang, WaterstangPunktTrekk, TDUTilfoeyDlgT, TDUEndreDlgT)

#undef TAVO_PUNKTDIALOGER

class SkraamaalLagskilleSenterDlg : public LagskilleSenterDlgT<SkraamaalLagskillePunkt> {
public:
    // A dialog number, separate from the command numbers: the view's CM_SLETT is also 1302, but
    // the two constants are independent.
    static constexpr int kRessurs = 1302;
    // The centre is taken by non-const reference, so the dialog can write to the caller's own
    // point.
    SkraamaalLagskilleSenterDlg(QWidget* parent, SkraamaalLagskillePunkt& senter);
};

class WaterstangLagskilleSenterDlg : public LagskilleSenterDlgT<WaterstangLagskillePunkt> {
public:
    static constexpr int kRessurs = 1402;
    WaterstangLagskilleSenterDlg(QWidget* parent, WaterstangLagskillePunkt& senter);
};

// ---------------------------------------------------------------------------
// Views

class KartLagskilleTabellView
    : public LagskilleTabellViewT<KartLagskillePunkt, KartLagskilleTilfoeyDlg, KartLagskilleEndreDlg,
                                  KartLagskille::Tabell> {
public:
    static constexpr const char* kNavn = "KartLagskilleTabellView";
    // Commands run in the order add, delete, change within a block of one hundred per kind;
    // changing a levelling point, for example, is 1203.
    static constexpr int CM_TILFOEY = 1001;
    static constexpr int CM_SLETT = 1002;
    static constexpr int CM_ENDRE = 1003;
    static const LagskilleViewOppsett& Oppsett();

    // The reference cannot express a missing table, so the maker in LagskilleVisninger.cpp tests
    // for null before it dereferences. It passes no parent, and the unique_ptr it returns owns the
    // view.
    explicit KartLagskilleTabellView(KartLagskille::Tabell& tabell, QWidget* parent = nullptr);

    void LagKolonner() override;
    // An empty result is distinct from 0.0, which is a valid measurement.
    std::optional<double> GiVerdi(const Punkt& p, int kolonne) const override;
    // The new value goes into the p supplied by the caller; the view itself is const here.
    bool SettVerdi(Punkt& p, int kolonne, double verdi) const override;
    std::optional<double> GiHoeyde(unsigned rad) const override;
};

class BordybdeLagskilleTabellView
    : public LagskilleTabellViewT<BordybdeLagskillePunkt, BordybdeLagskilleTilfoeyDlg, BordybdeLagskilleEndreDlg,
                                  BordybdeLagskilleTabell> {
public:
    static constexpr const char* kNavn = "BordybdeLagskilleTabellView";
    static constexpr int CM_TILFOEY = 1101;
    static constexpr int CM_SLETT = 1102;
    static constexpr int CM_ENDRE = 1103;
    static const LagskilleViewOppsett& Oppsett();

    explicit BordybdeLagskilleTabellView(BordybdeLagskilleTabell& tabell, QWidget* parent = nullptr);

    void LagKolonner() override;
    std::optional<double> GiVerdi(const Punkt& p, int kolonne) const override;
    bool SettVerdi(Punkt& p, int kolonne, double verdi) const override;
    // Takes a row where GiVerdi takes a point. A row at offset 12 with depth 3 announces the
    // boundary's height at 12, not the 3, and callers must handle the empty result.
    std::optional<double> GiHoeyde(unsigned rad) const override;
};

class NivellementLagskilleTabellView
    : public LagskilleTabellViewT<NivellementLagskillePunkt, NivellementLagskilleTilfoeyDlg,
                                  NivellementLagskilleEndreDlg, NivellementLagskille::Tabell> {
public:
    static constexpr const char* kNavn = "NivellementLagskilleTabellView";
    static constexpr int CM_TILFOEY = 1201;
    static constexpr int CM_SLETT = 1202;
    static constexpr int CM_ENDRE = 1203;
    static const LagskilleViewOppsett& Oppsett();

    explicit NivellementLagskilleTabellView(NivellementLagskille::Tabell& tabell, QWidget* parent = nullptr);

    void LagKolonner() override;
    std::optional<double> GiVerdi(const Punkt& p, int kolonne) const override;
    bool SettVerdi(Punkt& p, int kolonne, double verdi) const override;
    // With instrument height 52.30 and reading 1.85 the row announces 50.45; the distance plays no
    // part.
    std::optional<double> GiHoeyde(unsigned rad) const override;
};

// Unlike the sorted views, this one declares no GiHoeyde and leaves the announced height to its
// base. The centre dialog is an extra template argument, placed before the table.
class SkraamaalLagskilleTabellView
    : public UsortertLagskilleTabellViewT<SkraamaalLagskillePunkt, SkraamaalLagskilleTilfoeyDlg,
                                          SkraamaalLagskilleEndreDlg, SkraamaalLagskilleSenterDlg,
                                          SkraamaalLagskilleTabell> {
public:
    static constexpr const char* kNavn = "SkraamaalLagskilleTabellView";
    static constexpr int CM_TILFOEY = 1301;
    static constexpr int CM_SLETT = 1302;
    static constexpr int CM_ENDRE = 1303;
    static const LagskilleViewOppsett& Oppsett();

    explicit SkraamaalLagskilleTabellView(SkraamaalLagskilleTabell& tabell, QWidget* parent = nullptr);

    void LagKolonner() override;
    std::optional<double> GiVerdi(const Punkt& p, int kolonne) const override;
    bool SettVerdi(Punkt& p, int kolonne, double verdi) const override;
};

class WaterstangLagskilleTabellView
    : public UsortertLagskilleTabellViewT<WaterstangLagskillePunkt, WaterstangLagskilleTilfoeyDlg,
                                          WaterstangLagskilleEndreDlg, WaterstangLagskilleSenterDlg,
                                          WaterstangLagskilleTabell> {
public:
    static constexpr const char* kNavn = "WaterstangLagskilleTabellView";
    static constexpr int CM_TILFOEY = 1401;
    static constexpr int CM_SLETT = 1402;
    static constexpr int CM_ENDRE = 1403;
    static const LagskilleViewOppsett& Oppsett();

    // Needs the chained table type, which the boundary's GiTabell supplies when the view is made
    // through the registered maker.
    explicit WaterstangLagskilleTabellView(WaterstangLagskilleTabell& tabell, QWidget* parent = nullptr);

    void LagKolonner() override;
    std::optional<double> GiVerdi(const Punkt& p, int kolonne) const override;
    // As in the trait, the columns are Avstand and then Hoeyde, both belonging to one step of the
    // chain, so a changed rise also moves the heights of the points further out.
    bool SettVerdi(Punkt& p, int kolonne, double verdi) const override;
};
