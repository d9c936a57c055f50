#pragma once
// RutenettTegner: draws the lines and the coordinate labels of one grid line
// style over the grid its RutenettSystemTegner has computed (the current grid).
//
// Options: 0 labels on; 1 x labels along the top edge (else the bottom); 2 y
// labels along the right edge (else the left); 3 horizontal lines at the y values
// with y labels; 4 vertical lines at the x values with x labels; 5 y labels turned
// 90 degrees clockwise; 6 labels that would reach over the edges are left out;
// 7 labels on a transparent background (else opaque). Default: 0, 3, 4 and 7.
//
// The fixed distances of the drawing (10 units least line spacing, 15 units label
// margin, the label height compared with the spacing) are tenths of a millimetre,
// so they are multiplied by 10 in MM_HIMETRIC like the pen and the font.

#include "core/persistent/ClassDeclaration.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/grid/RutenettGenerator.h"

class RutenettTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::RNTG, 4)

    RutenettTegner();
    // Copies options, font and pen; the copy has no current grid.
    RutenettTegner(const RutenettTegner& other);
    RutenettTegner& operator=(const RutenettTegner& other);

    const Penn& GiPenn() const { return penn_; }
    const Skrift& GiSkrift() const { return skrift_; }
    Skrift& GiSkrift() { return skrift_; }
    // Copies colour, width, style and dash pattern into the line pen.
    void SettPenn(const Penn& penn);
    // Copies all seven font values into the label font.
    void SettSkrift(const Skrift& skrift);

    // The grid to draw; set by the owning RutenettSystemTegner while it draws.
    void SettRutenett(const RutenettGenerator::Rutenett* rutenett) { rutenett_ = rutenett; }
    const RutenettGenerator::Rutenett* GiRutenett() const { return rutenett_; }

    // The widest label of an axis at a label height of h, by the rule of half the
    // height a character (its first and last value).
    static int StoerstePaaskrift(int h, const RutenettGenerator::Intervall& intervall);
    // The label margin from the box's edge: 15 tenths of a millimetre on paper.
    static constexpr int kEtikettmarg = 15;
    // The row along its edge that the x labels take at a label height of h, in the
    // units of h and `marg` (the label margin in those units): the margin, the label
    // and half a label more.
    static int XEtikettrad(int h, int marg) { return marg + h + h / 2; }

    // Lines, then labels. Without a current grid they draw nothing.
    virtual void Tegn(TWorldDC& dc);
    virtual void TegnLinjer(TWorldDC& dc);
    virtual void TegnPaaskrift(TWorldDC& dc);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    Skrift skrift_;
    Penn penn_;
    const RutenettGenerator::Rutenett* rutenett_ = nullptr;
};
