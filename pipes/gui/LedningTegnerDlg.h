#pragma once
// The settings dialogs of the pipe drawers:
//   LedningTegnerDlg (5000 "Tegnealternativer for ledning og tilhørende kummer"):
//     one category's drawer: the pipe pen, manholes (outline, fill) and their
//     labels (font, distance, angle, leader, diameter and station);
//   LedningerTegnerDlg (5001 "Tegnealternativer for ledninger og kummer"): which
//     drawer each pipe category gets and whether it is drawn, the default drawer and
//     the two options; every change stays in a working copy until OK;
//   LedningTegnerPostDlg (5002 "Tilordning av tegnealternativer for ledning"): one
//     category name and its drawer.
// LedningTegnerControl is the sample button of a drawer (a line in its pipe pen)
// that opens LedningTegnerDlg; TegnerListe the check list of the categories with
// each one's sample.

#include "pipes/draw/LedningerTegner.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/attributes/TegnerDialog.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QListWidget>

#include <map>
#include <memory>
#include <string>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QPushButton;

class LedningTegnerDlg : public TegnerDialog {
public:
    LedningTegnerDlg(LedningTegner& tegner, QWidget* parent);
    static std::unique_ptr<LedningTegnerDlg> Opprett(LedningTegner& tegner, QWidget* parent);

    void SetupWindow() override;
    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    // The enabling rules: manholes first, then their labels.
    void OppdaterKontroller();

    QWidget* Kontroll(int id) const;

private:
    bool Av(int id) const;

    LedningTegner& tegner_;
    std::map<int, QWidget*> kontroller_;
};

class LedningTegnerControl : public PropertyButton {
public:
    LedningTegnerControl(QWidget* parent, int id, const LedningTegner& tegner);
    int Rediger() override;
    void TegnEksempel(QPainter& painter, const QRect& rect) override;
    void SettTegner(const LedningTegner& t);

    LedningTegner tegner;
};

class LedningerTegnerDlg;

// The categories: one checkable row each, in name order; the right 35 % of a row
// shows the sample of its drawer in the dialog's working copy.
class TegnerListe : public QListWidget {
public:
    static constexpr int kProsent = 65;
    TegnerListe(QWidget* parent, int id, const LedningerTegner& kopi);
    // Where a row's sample column starts (x in the viewport).
    int Skille() const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class LedningerTegnerDlg;
    const LedningerTegner& kopi_;
    std::function<void(bool iEksempel)> dobbeltklikk_;
};

class LedningerTegnerDlg : public TegnerDialog {
public:
    LedningerTegnerDlg(LedningerTegner& tegner, QWidget* parent);
    static std::unique_ptr<LedningerTegnerDlg> Opprett(LedningerTegner& tegner, QWidget* parent);

    void SetupWindow() override;
    void EvCommand(int id) override;
    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    QWidget* Kontroll(int id) const;
    TegnerListe* Liste() const { return liste_; }
    const LedningerTegner& Kopi() const { return kopi_; }

    void CmNy();
    void CmEndre();
    void CmSlett();
    // A double click on a row: in the sample column the drawer dialog, else "Endre".
    void Dobbeltklikk(bool iEksempel);

private:
    void OppdaterKnapper();
    void OppdaterStandard();
    // The row of a category, or -1.
    int Rad(const std::string& kategori) const;
    // Adds a row in name order and selects it.
    void LeggTilRad(const std::string& kategori, bool merket);

    LedningerTegner& tegner_;
    LedningerTegner kopi_;
    TegnerListe* liste_;
    QCheckBox* uspesifiserte_;
    QCheckBox* standardForAlle_;
    LedningTegnerControl* standard_;
    std::map<int, QWidget*> kontroller_;
};

class LedningTegnerPostDlg : public StandardDialog {
public:
    LedningTegnerPostDlg(QWidget* parent, std::string& kategori, LedningTegner& tegner);
    void SetupWindow() override;
    void EvCommand(int id) override;
    QComboBox* Kategori() const { return kategori_; }
    LedningTegnerControl* Tegner() const { return tegnerKnapp_; }

private:
    std::string& navn_;
    LedningTegner& tegner_;
    QComboBox* kategori_;
    LedningTegnerControl* tegnerKnapp_;
};
