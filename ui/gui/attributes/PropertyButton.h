#pragma once
// Sample buttons: a button whose face shows a colour patch, a line in a pen, a
// swatch of a fill or "Abc" in a font. A click opens the value's editor; when the
// user confirms, the button takes the new value, redraws itself and tells its
// parent (PropertyChangedEvent, sent at once); in every case it then posts the
// dialog-chain message with the editor's result, so that a Shift-click on OK in the
// editor closes the parent too.

#include "toolkit/controls/ThemeButton.h"
#include "ui/draw/Penn.h"

#include <QFontDialog>
#include <QEvent>

#include <functional>
#include <optional>

class QPainter;

// Sent to the parent of a sample button whose value the user changed.
class PropertyChangedEvent : public QEvent {
public:
    static constexpr int kKode = 1000;
    explicit PropertyChangedEvent(int controlId);
    static QEvent::Type EventType();
    int ControlId() const { return controlId_; }

private:
    int controlId_;
};

class PropertyButton : public tkl::owl::ThemeButton {
public:
    PropertyButton(QWidget* parent, int id);

    // Opens the editor; IDOK (1) when the value was changed.
    virtual int Rediger() = 0;
    // Draws the sample into the rectangle (device pixels).
    virtual void TegnEksempel(QPainter& painter, const QRect& rect) = 0;

    void DrawContent(QPainter& painter, const QRect& content, unsigned itemState) override;
    // What a click does: edit, then the notifications.
    void BNClicked();

    // The dialog or page the button reports to: the parent it was made with, even
    // when a layout has put it inside a group box since.
    QWidget* Eier() const { return eier_; }

protected:
    void Varsle(int resultat);

private:
    QWidget* eier_;
};

// The colour and font choosers of the system, replaceable by tests. Each answers
// the chosen value, or nothing when the user cancelled.
using FargeVelger = std::function<std::optional<platform::Colour>(QWidget* parent, platform::Colour start)>;
using SkriftVelger = std::function<std::optional<Skrift>(QWidget* parent, const Skrift& start)>;
void SettFargeVelger(FargeVelger velger);
void SettSkriftVelger(SkriftVelger velger);
std::optional<platform::Colour> VelgFarge(QWidget* parent, platform::Colour start);
std::optional<Skrift> VelgSkrift(QWidget* parent, const Skrift& start);

class ColorControl : public PropertyButton {
public:
    ColorControl(QWidget* parent, int id, platform::Colour farge);
    int Rediger() override;
    void TegnEksempel(QPainter& painter, const QRect& rect) override;

    platform::Colour farge;
};

class PennControl : public PropertyButton {
public:
    PennControl(QWidget* parent, int id, const Penn& penn);
    int Rediger() override;
    void TegnEksempel(QPainter& painter, const QRect& rect) override;
    void SettPenn(const Penn& p);

    Penn penn;
};

class FyllControl : public PropertyButton {
public:
    FyllControl(QWidget* parent, int id, const Fyll& fyll);
    int Rediger() override;
    void TegnEksempel(QPainter& painter, const QRect& rect) override;
    void SettFyll(const Fyll& f);

    Fyll fyll;
};

class SkriftControl : public PropertyButton {
public:
    SkriftControl(QWidget* parent, int id, const Skrift& skrift);
    int Rediger() override;
    void TegnEksempel(QPainter& painter, const QRect& rect) override;
    void SettSkrift(const Skrift& s);

    Skrift skrift;

protected:
    // A right click edits only the font's colour.
    void mousePressEvent(QMouseEvent* event) override;
};

// The font chooser the sample buttons open: the system's font dialog with the
// font's colour beside it, as one dialog, so that a font is edited whole.
class SkriftDialog : public QFontDialog {
public:
    static constexpr int kFargeId = 103;
    SkriftDialog(QWidget* parent, const Skrift& start);
    // The font as the dialog shows it now (face, size, style and colour).
    Skrift GiSkrift() const;
    ColorControl* FargeKnapp() const { return farge_; }

private:
    Skrift start_;
    ColorControl* farge_;
};

// Draws a line in the pen across the middle of the rectangle, in its true width
// (tenths of a millimetre), on white.
void TegnPennEksempel(QPainter& painter, const QRect& rect, const Penn& penn, bool hvitBakgrunn = true);
// Fills the rectangle with the fill.
void TegnFyllEksempel(QPainter& painter, const QRect& rect, const Fyll& fyll);
