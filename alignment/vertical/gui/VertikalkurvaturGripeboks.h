#pragma once
// The drag handles of the vertical-alignment window, laid over the drawing at the
// selected VPI, its curve, curve points, the tangent to its right and the next
// VPI. Dragging one changes a rubber band (a scratch copy of the neighbouring
// VPIs, Strikk) that the window draws; the drop turns the band into one undoable
// command, or nothing when the band never changed. A double click or the handle's
// menu opens the matching dialog instead. Handles are children of the window and
// placed at client points of its viewport.

#include "alignment/vertical/draw/Strikk.h"
#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "platform/gui/CommandRouter.h"
#include "ui/gui/window/DragWindow.h"

#include <memory>
#include <stdexcept>
#include <string>

class QLabel;
class VertikalkurvaturVindu;

class XVertikalkurvaturGripeboks : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VertikalkurvaturGripeboks : public TDragHandle, public platform::CommandTarget {
public:
    using Punkt = tkl::linear_algebra::Point;

    VertikalkurvaturGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                              VertikalkurvaturTegner& strikkTegner, int stoerrelse, const QCursor& cursor,
                              platform::MenuDescription meny);
    ~VertikalkurvaturGripeboks() override;

    int GiIndeks() const { return indeks_; }
    // The VPI in the document; XVertikalkurvaturGripeboks when the index is gone.
    Vinkelpunkt& GiVinkelpunkt() const;
    // The rubber band while a drag is under way, else null.
    Vertikalkurvatur* GiStrikk() const { return strikk_ ? &strikk_->GiKurvatur() : nullptr; }
    Strikk* GiStrikkData() const { return strikk_.get(); }
    QLabel* GiTips() const { return tips_; }

    QPoint GiPosisjon() const override;
    virtual Punkt GiVerdensposisjon() const = 0;
    virtual void ExecuteEgenskapDlg() = 0;
    // A drag step to the world point m; whether the band changed.
    virtual bool OppdaterStrikk(unsigned keys, const Punkt& m) = 0;
    // The command of the drop.
    virtual void OppdaterKurve() = 0;
    virtual std::string GiTipsTekst() const = 0;

protected:
    void DragStarted(unsigned keys, QPoint p) override;
    void Dragging(unsigned keys, QPoint p) override;
    void EndDrag(unsigned keys, QPoint p) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    Strikk& Band() const { return *strikk_; }
    // A point of this handle in world coordinates of the window.
    Punkt Verden(QPoint p) const;

    VertikalkurvaturVindu& vindu_;
    Vertikalkurvatur& dokument_;
    int indeks_;

private:
    VertikalkurvaturTegner& strikkTegner_;
    std::unique_ptr<Strikk> strikk_;
    QLabel* tips_;
    // At the start of a drag: the handle's world point and the world point pressed.
    Punkt grepet_;
    Punkt trykk_;
};

class VinkelpunktGripeboks : public VertikalkurvaturGripeboks {
public:
    static constexpr int CM_SLETT = 4200;
    static constexpr int CM_ENDRE = 4201;
    // valgt: the selected VPI (else the VPI right of it).
    VinkelpunktGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                         VertikalkurvaturTegner& strikkTegner, bool valgt);
    Punkt GiVerdensposisjon() const override;
    void ExecuteEgenskapDlg() override;
    bool OppdaterStrikk(unsigned keys, const Punkt& m) override;
    void OppdaterKurve() override;
    std::string GiTipsTekst() const override;
    void CmSlett();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool valgt_;
};

class RadiusGripeboks : public VertikalkurvaturGripeboks {
public:
    static constexpr int CM_ENDRE = 4220;
    RadiusGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                    VertikalkurvaturTegner& strikkTegner);
    Punkt GiVerdensposisjon() const override;
    void Vis(bool vis) override;
    void ExecuteEgenskapDlg() override;
    bool OppdaterStrikk(unsigned keys, const Punkt& m) override;
    void OppdaterKurve() override;
    std::string GiTipsTekst() const override;
};

class KurvepunktGripeboks : public VertikalkurvaturGripeboks {
public:
    static constexpr int CM_ENDRE = 4230;
    // start: the curve's start point (else its end point).
    KurvepunktGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                        VertikalkurvaturTegner& strikkTegner, bool start);
    Punkt GiVerdensposisjon() const override;
    void Vis(bool vis) override;
    void ExecuteEgenskapDlg() override;
    bool OppdaterStrikk(unsigned keys, const Punkt& m) override;
    void OppdaterKurve() override;
    std::string GiTipsTekst() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool start_;
};

class TangentGripeboks : public VertikalkurvaturGripeboks {
public:
    static constexpr int CM_HOEYDEFORSKYVNING = 4210;
    static constexpr int CM_ENDRE = 4211;
    TangentGripeboks(VertikalkurvaturVindu& vindu, Vertikalkurvatur& dokument, int indeks,
                     VertikalkurvaturTegner& strikkTegner);
    Punkt GiVerdensposisjon() const override;
    void Vis(bool vis) override;
    void ExecuteEgenskapDlg() override;
    bool OppdaterStrikk(unsigned keys, const Punkt& m) override;
    void OppdaterKurve() override;
    std::string GiTipsTekst() const override;
    void CmHoeydeforskyvning();

private:
    Vinkelpunkt& Hoeyre(const char* operasjon) const;
};
