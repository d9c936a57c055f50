#pragma once
// The dialogs of the pipe bands:
//   LedningerRubrikkDlg (5901 "Rubrikker for ledninger"): the categories with a
//     row template, each ticked when active, the two options and the default
//     template; edits a working copy and hands it to the collection on OK.
//   LedningRubrikkPostDlg (5902): one category's name and template.
//   LedningRubrikkControl: the sample button of a template (a line in its
//     height-line pen); a click opens the template's sheet.
// Renaming a category to the name of another entry replaces that entry and keeps
// one line per entry.

#include "printing/bands/bands/LedningRubrikk.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/presets/OppsettDialog.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

class LedningRubrikkControl : public PropertyButton {
public:
    LedningRubrikkControl(QWidget* parent, int id);
    int Rediger() override;
    void TegnEksempel(QPainter& painter, const QRect& rect) override;

    LedningRubrikk mal;
};

class LedningRubrikkPostDlg : public StandardDialog {
public:
    LedningRubrikkPostDlg(QWidget* parent, std::string& navn, LedningRubrikk& mal);
    void SetupWindow() override;
    void EvCommand(int id) override;

    QComboBox* Kategori() const { return kategori_; }
    LedningRubrikkControl* Tegner() const { return tegner_; }

private:
    std::string& navn_;
    LedningRubrikk& mal_;
    QComboBox* kategori_;
    LedningRubrikkControl* tegner_;
};

class LedningerRubrikkDlg : public Oppsett::Dialog {
public:
    enum Kontroll : int {
        kListe = 101,
        kNy = 103,
        kUspesifiserte = 106,
        kStandardForAlle = 107,
        kStandardEtikett = 108,
        kStandard = 1009,
        kSlett = 12,
        kEndre = 13,
    };

    LedningerRubrikkDlg(LedningerRubrikk& rubrikk, QWidget* parent);

    Persistent::Class& GiObjekt() override { return rubrikk_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    void SetupWindow() override;
    void EvCommand(int id) override;

    void CmNy();
    void CmEndre();
    void CmSlett();
    // A double click at x (0 to 1 of the list's width): the sample part opens the
    // template's sheet, the rest acts as "Endre".
    void DobbeltKlikk(double x);

    QWidget* Kontroll(int id) const;
    QListWidget* Liste() const { return liste_; }
    LedningerRubrikk& GiArbeidskopi() { return kopi_; }

private:
    int KjoerPost(std::string& navn, LedningRubrikk& mal);
    void OppdaterKontroller();
    void LeggTilLinje(const std::string& navn, bool aktiv);

    LedningerRubrikk& rubrikk_;
    LedningerRubrikk kopi_;
    QListWidget* liste_;
    QCheckBox* uspesifiserte_;
    QCheckBox* standardForAlle_;
    LedningRubrikkControl* standard_;
    QPushButton* slett_;
    QPushButton* endre_;
};
