#pragma once
// GrafiskVindu::Visning: what the view commands and the synchronisation of a
// graphic window need of the window itself: its two view primitives and the view
// they show. The widget (ui/gui/window/GrafiskVindu.h) implements it; tests of the
// view history implement it without a window.

#include "toolkit/geometry/LinearAlgebra.h"
#include "ui/scale/Maalestokk.h"

namespace GrafiskVindu {

using Punkt = tkl::linear_algebra::Point;
using Vektor = tkl::linear_algebra::Vector;

class Visning {
public:
    virtual ~Visning() = default;

    // Moves the view centre; full redraw repaints everything, otherwise the picture
    // is scrolled by whole pixels. animer: animate when the window allows it.
    virtual void SettSenter(const Punkt& p, bool fullOppfrisking, bool animer) = 0;
    // Sets the scale; false (nothing changed) outside [5e-7, 2.0] on either axis.
    virtual bool SettMaalestokk(const XYMaalestokk& s, bool animer) = 0;

    virtual Punkt GiSenter() const = 0;
    virtual XYMaalestokk GiMaalestokk() const = 0;
};

}  // namespace GrafiskVindu
