#pragma once
// The element dialogs of the alignment table (dialog 3804): HKElementTilfoeyDlg adds
// elements one after the other (modeless; after each addition its fields continue
// the chain from the element just added, so only the end station, end point and
// radii of the next need typing), HKElementEndreDlg changes one element (modal).
//
// The kind of a new element follows from the radii: both 0 a straight, two equal
// radii an arc, different radii a clothoid; an empty Radius2 means Radius1. A field
// that holds no number (letters, two numbers) refuses the action with the dialog's
// message; an empty field reads as 0. A number in a field the element's kind has no
// use for (a straight's radii and parameter, an arc's parameter) is refused in
// words on that field, never dropped; so is a Radius2 of an arc's own (another than
// Radius1 and than the radius the field showed), which an arc cannot hold, and an
// arc's radius of 0 (hkurv::Radiusfeil), on Radius1. A start at or past the end is
// refused: a typed element has a length.

#include "alignment/horizontal/commands/HorisontalkurvaturHandling.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "ui/gui/dialog/ElementDlg.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace tkl::owl {
class TFloatEdit;
}

// The fields and the checks both forms share. Control ids: 101 from-station,
// 102 to-station, 103 Radius1, 104 Radius2, 105 clothoid parameter, 106 start
// north, 108 start east, 107 end north, 109 end east.
class HKElementDlg {
public:
    static constexpr int kRessurs = 3804;
    enum Id { kStart = 101, kSlutt = 102, kRadius1 = 103, kRadius2 = 104, kParameter = 105,
              kX1 = 106, kX2 = 107, kY1 = 108, kY2 = 109 };

    explicit HKElementDlg(StandardDialog* dialog);
    virtual ~HKElementDlg();

    // Checks the fields and writes them into the element; false (with the message
    // id set) when they cannot be taken.
    bool OppdaterElement(hkurv::Element& element);
    // The edit control of an id above.
    tkl::owl::TFloatEdit* Felt(int id) const;
    // The value of a field; nothing when it holds no number.
    std::optional<double> Verdi(int id, double tom = 0.0) const;
    void SettVerdi(int id, double verdi);
    void Toem(int id);

    // The last element filled successfully, or null.
    const hkurv::Element* GiBeholdt() const { return beholdt_.get(); }
    // Whether the kept element's end point was typed: one left empty is not known
    // until the coordinates are computed, and the next element's start is not either.
    bool BeholdtSluttKjent() const { return beholdtSluttKjent_; }
    int GiMeldingId() const { return meldingId_; }

protected:
    // The start point of an element whose start point fields are both empty, from
    // station `fra`: where the chain it joins ends; nothing when there is no chain
    // (the fields then read as 0, as an empty field does).
    virtual std::optional<hkurv::Point> KjedensPunkt(double fra) const {
        (void)fra;
        return std::nullopt;
    }
    // Shows the failure under the given caption (on its field, where it has one).
    void VisMelding(int caption);
    int meldingId_ = 0;
    // The failure's words where they name a field, and the field.
    std::string meldingTekst_;
    QPointer<tkl::owl::TFloatEdit> meldingFelt_;

private:
    bool Tom(int id) const;

    StandardDialog* dialog_;
    std::unique_ptr<hkurv::Element> beholdt_;
    bool beholdtSluttKjent_ = true;
};

class HKElementTilfoeyDlg
    : public ElementTilfoeyDlgT<hkurv::Element, ElementTilfoeyDlg, HorisontalkurvaturHandling::ElementMemento>,
      public HKElementDlg {
public:
    HKElementTilfoeyDlg(Horisontalkurvatur& dokument, QWidget* parent);

    std::unique_ptr<hkurv::Element> NyttElement() override;
    bool LesFraDialog(hkurv::Element& element) override { return OppdaterElement(element); }
    // Prepares the fields for the element after the one just added.
    void SettFokus();
    void Tilfoeyd() override { SettFokus(); }
    void VisFeil() override { VisMelding(3813); }

protected:
    std::optional<hkurv::Point> KjedensPunkt(double fra) const override;
};

class HKElementEndreDlg
    : public ElementEndreDlgT<hkurv::Element, ElementDlg, HorisontalkurvaturHandling::ElementMemento>,
      public HKElementDlg {
public:
    HKElementEndreDlg(unsigned indeks, Horisontalkurvatur& dokument, QWidget* parent);

    bool LesFraDialog(hkurv::Element& element) override { return OppdaterElement(element); }
    // Shows element i in the fields.
    void FyllInnVerdier();
    void VisElement() override { FyllInnVerdier(); }
    void VisFeil() override { VisMelding(3807); }
};
