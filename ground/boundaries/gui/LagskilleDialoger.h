#pragma once
// The point dialogs of the measured boundaries: the add dialog (modeless, point
// after point), the change dialog (modal) and, for the two-part tables, the dialog
// of the centre-line height.
//
// Every point dialog shows the surface the boundary belongs to (control 101), the
// kind's name beside "Reg.metode:", one number field per value of the point with
// its unit, and OK, Avbryt and Hjelp at the right. The dialogs of the two-part
// tables also hold the insert-position group (199), which their change dialog
// disables and cuts off. Controls stand where the dialog description puts them, in
// dialog units of the dialog's font.
//
// A field that holds no number, a point the table refuses or (two-part tables) a
// step shorter than one centimetre shows the kind's message and keeps the dialog
// open with the user's input.

#include "ground/boundaries/gui/LagskilleTabellView.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "ui/gui/dialog/ElementDlg.h"

#include <QRect>

#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;

// One number field: control id, label, width and decimals of the edit, unit.
struct PunktFelt {
    int id;
    const char* ledetekst;
    int bredde;
    int desimaler;
    const char* enhet;
    // The number format kind (TallFormatType) whose range the field keeps.
    unsigned format;
};

// What a kind's point dialog holds.
struct PunktDlgOppsett {
    int ressurs;             // the dialog's id (its help topic)
    const char* tittel;      // the dialog's own caption
    const char* metode;      // the kind's name beside "Reg.metode:"
    std::vector<PunktFelt> felter;
    int feltX;               // where the fields start, dialog units
    int endreTittel;         // the change dialog's caption string; 0: the own caption
    int feilTekst;           // the message of a refused point, and its caption
    int feilTittel;
};

// Dialog units of a dialog's font: a quarter of the average character width
// across, an eighth of the character height down.
class DialogEnheter {
public:
    explicit DialogEnheter(const QWidget* dialog);
    int X(int dlu) const;
    int Y(int dlu) const;
    QRect Rekt(int x, int y, int bredde, int hoeyde) const { return QRect(X(x), Y(y), X(bredde), Y(hoeyde)); }

private:
    int baseX_;
    int baseY_;
};

// OK (1), Avbryt (2) and Hjelp (9): Hjelp shows when the dialog has a help topic.
void LagKnapper(QWidget* dialog);
// The buttons 44 x 14 at x 148, one under the other from y 8 (dialog units).
void PlasserKnapper(QWidget* dialog, const DialogEnheter& du, int x = 148);

// The controls of a point dialog (the dialog owns them as its children).
class PunktDlgDel {
public:
    // `tekst` is the dialog's control 101.
    PunktDlgDel(QWidget* dialog, const PunktDlgOppsett& oppsett, QLabel* tekst);

    // Places every control (after the dialog's font is set) and fixes the size;
    // `gruppe`, when given, is the insert-position group under the fields.
    void Plasser(QGroupBox* gruppe);
    // The values of the fields in order; false when one holds no number.
    bool Les(std::vector<double>& verdier) const;
    void Skriv(const std::vector<double>& verdier);
    // The first field focused, its text selected.
    void FokusFoerste();
    // The kind's message of a refused point.
    void VisFeil();

    tkl::owl::TFloatEdit* Felt(std::size_t i) const { return felter_.at(i); }
    const PunktDlgOppsett& Oppsett() const { return oppsett_; }

private:
    QWidget* dialog_;
    PunktDlgOppsett oppsett_;
    QLabel* tekst_;
    QLabel* lagskille_;
    QLabel* metodeLedetekst_;
    QLabel* metode_;
    QWidget* ramme_;
    std::vector<QLabel*> ledetekster_;
    std::vector<tkl::owl::TFloatEdit*> felter_;
    std::vector<QLabel*> enheter_;
};

// Disables the insert-position group and its buttons and ends the dialog just above
// the group, keeping its place and width.
void KuttVedGruppe(QWidget* dialog, QGroupBox* gruppe);

// The add and change dialogs of a kind K (a sorted kind on TDTilfoeyDlgT and
// TDEndreDlgT, a two-part kind on TDUTilfoeyDlgT and TDUEndreDlgT). K gives:
//   using Punkt;                                   the point type
//   static const PunktDlgOppsett& Dialog();
//   static std::vector<double> Verdier(const Punkt&);   the fields' values
//   static bool Sett(Punkt&, const std::vector<double>&); false: the dialog refuses
//   static constexpr bool kSortert;                 the table decides the row
template <class K, class Base>
class LagskilleTilfoeyDlgT : public Base {
public:
    using X = typename K::Punkt;

    LagskilleTilfoeyDlgT(TabellT<X>* tabell, QWidget* parent, int tekstId, double profilnummer)
        : Base(tabell, parent, K::Dialog().ressurs, tekstId, profilnummer),
          del_(this, K::Dialog(), this->Tekst()) {}

    void SetupWindow() override {
        Base::SetupWindow();
        del_.Plasser(Gruppe());
        del_.FokusFoerste();
    }
    bool LesFraDialog(X& punkt) override {
        std::vector<double> verdier;
        return del_.Les(verdier) && K::Sett(punkt, verdier);
    }
    // A sorted table takes no second point at an offset.
    bool KanTilfoeye() override {
        if constexpr (K::kSortert) {
            std::unique_ptr<X> p = this->tabell->GiSkaper()->Ny();
            return p && LesFraDialog(*p) && this->tabell->KanTilfoeye(*p, 0);
        } else {
            return true;
        }
    }
    void VisFeil() override { del_.VisFeil(); }
    void Tilfoeyd() override { del_.FokusFoerste(); }

    PunktDlgDel& Del() { return del_; }
    QGroupBox* Gruppe() const {
        if constexpr (requires(const Base& b) { b.Gruppe(); }) return Base::Gruppe();
        else return nullptr;
    }

private:
    PunktDlgDel del_;
};

template <class K, class Base>
class LagskilleEndreDlgT : public Base {
public:
    using X = typename K::Punkt;

    LagskilleEndreDlgT(TabellT<X>* tabell, unsigned rad, QWidget* parent, int tekstId)
        : Base(tabell, rad, parent, K::Dialog().ressurs, tekstId, K::Dialog().endreTittel),
          del_(this, K::Dialog(), this->Tekst()) {}

    // The row's values in the fields; a two-part table's change dialog shows no
    // position choice: the group is disabled and the dialog ends just above it.
    void SetupWindow() override {
        Base::SetupWindow();
        QGroupBox* gruppe = Gruppe();
        del_.Plasser(gruppe);
        if (gruppe) KuttVedGruppe(this, gruppe);
        del_.FokusFoerste();
    }
    void VisElement() override { del_.Skriv(K::Verdier(this->tabell->Element(this->indeks))); }
    bool LesFraDialog(X& punkt) override {
        std::vector<double> verdier;
        return del_.Les(verdier) && K::Sett(punkt, verdier);
    }
    // The point read from the fields keeps its own offset or takes a free one.
    bool KanEndre() override {
        if constexpr (K::kSortert) {
            if (this->indeks >= this->tabell->GiAntall()) return false;
            X p = this->tabell->Element(this->indeks);
            return LesFraDialog(p) && this->tabell->KanEndre(p, this->indeks);
        } else {
            return true;
        }
    }
    void VisFeil() override { del_.VisFeil(); }

    unsigned GiRad() const { return this->indeks; }
    PunktDlgDel& Del() { return del_; }
    QGroupBox* Gruppe() const {
        if constexpr (requires(const Base& b) { b.Gruppe(); }) return Base::Gruppe();
        else return nullptr;
    }

private:
    PunktDlgDel del_;
};

// The dialog of the centre-line height of a two-part table, on a copy of the
// centre element: OK puts the field's number into the copy's first value (any
// number is a centre-line height) and closes; no number shows the kind's message
// and keeps the dialog open.
class SenterhoeydeDlg : public StandardDialog {
public:
    // `hoeyde`: the height shown (kNotGiven: an empty field).
    SenterhoeydeDlg(QWidget* parent, int ressurs, double hoeyde, int feilTekst, int feilTittel);

    void SetupWindow() override;
    void CloseWindow(int retValue) override;

    double GiHoeyde() const { return hoeyde_; }
    tkl::owl::TFloatEdit* Felt() const { return felt_; }

protected:
    // The height taken on OK, just before the dialog closes.
    virtual void Bekreft(double hoeyde) { (void)hoeyde; }

private:
    double hoeyde_;
    int feilTekst_;
    int feilTittel_;
    QLabel* ledetekst_;
    tkl::owl::TFloatEdit* felt_;
    QLabel* enhet_;
};

template <class X>
class LagskilleSenterDlgT : public SenterhoeydeDlg {
public:
    LagskilleSenterDlgT(QWidget* parent, X& senter, int ressurs, int feilTekst, int feilTittel)
        : SenterhoeydeDlg(parent, ressurs, senter.FirstValue(), feilTekst, feilTittel), senter_(senter) {}

protected:
    void Bekreft(double hoeyde) override { senter_.SetFirstValue(hoeyde); }

private:
    X& senter_;
};
