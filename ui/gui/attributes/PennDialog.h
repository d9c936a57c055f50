#pragma once
// The pen dialog (3700 "Penn") and the fill dialog (3720 "Fyll") with their
// owner-drawn style lists. Both are preset dialogs: the user can keep named pens
// and fills. They change the edited value only on OK.

#include "ui/draw/Penn.h"
#include "ui/gui/presets/OppsettDialog.h"

#include <QComboBox>

class QLabel;
class QLineEdit;
class ColorControl;

namespace tkl::owl {
class TFloatSpinEdit;
class TEditWithHelp;
}  // namespace tkl::owl

// The pen style list: every entry shows its name and a line in the sample pen with
// the entry's style.
class TPennStilComboBox : public QComboBox {
public:
    TPennStilComboBox(QWidget* parent, int id);
    Penn penn;  // colour, width and dashes of every entry's line

    // Draws entry i into the rectangle (the closed field when `felt`).
    void TegnPost(QPainter& painter, const QRect& r, int i, bool valgt, bool felt) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The fill style list: every entry is a swatch of the sample fill with the entry's
// hatch (the first solid).
class TFyllStilComboBox : public QComboBox {
public:
    TFyllStilComboBox(QWidget* parent, int id);
    Fyll fyll;

    void TegnPost(QPainter& painter, const QRect& r, int i, bool valgt, bool felt) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PennDialog : public Oppsett::Dialog {
public:
    static constexpr int kStil = 101;
    static constexpr int kFarge = 102;
    static constexpr int kBredde = 104;
    static constexpr int kBreddeTekst = 105;
    static constexpr int kStipling = 106;
    static constexpr int kStiplingTekst = 110;
    static constexpr int kStiplingMm = 111;

    PennDialog(QWidget* parent, Penn& penn);

    Persistent::Class& GiObjekt() override { return penn_; }
    void LesFraDialog(Persistent::Class& objekt) override;
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void SetupWindow() override;

    TPennStilComboBox* Stil() const { return stil_; }
    ColorControl* Farge() const { return farge_; }
    tkl::owl::TFloatSpinEdit* Bredde() const { return bredde_; }
    tkl::owl::TEditWithHelp* Stipling() const { return stipling_; }

    void OppdaterEksempler();
    void CeStipling();

protected:
    bool event(QEvent* event) override;

private:
    Penn& penn_;
    TPennStilComboBox* stil_;
    ColorControl* farge_;
    tkl::owl::TFloatSpinEdit* bredde_;
    tkl::owl::TEditWithHelp* stipling_;
    QLabel* stiplingTekst_;
    QLabel* stiplingMm_;
};

class FyllDialog : public Oppsett::Dialog {
public:
    static constexpr int kBakgrunnTekst = 101;
    static constexpr int kStil = 102;
    static constexpr int kFarge = 103;
    static constexpr int kBakgrunn = 105;

    FyllDialog(QWidget* parent, Fyll& fyll);

    Persistent::Class& GiObjekt() override { return fyll_; }
    void LesFraDialog(Persistent::Class& objekt) override;
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void SetupWindow() override;

    TFyllStilComboBox* Stil() const { return stil_; }
    ColorControl* Farge() const { return farge_; }
    ColorControl* Bakgrunn() const { return bakgrunn_; }

    void OppdaterBakgrunn();
    void OppdaterEksempler();

protected:
    bool event(QEvent* event) override;

private:
    Fyll& fyll_;
    TFyllStilComboBox* stil_;
    ColorControl* farge_;
    ColorControl* bakgrunn_;
    QLabel* bakgrunnTekst_;
};
