#pragma once
// RutenettSystemTegner: the coordinate grid setting of a graphic window, a
// printed sheet or a band: option bits and exactly three line styles, each a
// spacing generator and a line drawer.
//
// Options: 0, 1, 2 draw line style 0, 1, 2; 3 y labels of every style turned
// (escapement -900); 4 labels that would reach over the edges are left out. A new
// setting has all bits clear and draws nothing.
//
// Drawing the labels copies bits 3 and 4 into bits 5 and 6 of each drawn line
// style, where they stay. The setting writes the styles with the bits 5 and 6 they
// were read or made with all the same: what a drawing (a print, a preview, a paint)
// leaves in them is no change of what is stored.

#include "core/persistent/ClassDeclaration.h"
#include "ui/draw/Tegner.h"
#include "ui/grid/RutenettGenerator.h"
#include "ui/grid/RutenettTegner.h"

#include <array>
#include <cstdint>
#include <optional>

class RutenettSystemTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::RSTG, 2)
    static constexpr int kAntallStreker = 3;

    struct Strek {
        int index = 0;  // the option bit that switches the style; never written
        RutenettGenerator generator;
        RutenettTegner tegner;
        // The line style's bits 5 and 6 as read or made, once a drawing copied the
        // setting's into them; never written as such.
        std::optional<std::uint32_t> lagretEtikettvalg;
    };

    RutenettSystemTegner();
    RutenettSystemTegner(const RutenettSystemTegner&) = default;
    RutenettSystemTegner& operator=(const RutenettSystemTegner&) = default;

    // Line style i (0 to 2); std::out_of_range for another i.
    RutenettGenerator& GiStrekGenerator(int i);
    const RutenettGenerator& GiStrekGenerator(int i) const;
    RutenettTegner& GiStrekTegner(int i);
    const RutenettTegner& GiStrekTegner(int i) const;

    // All lines of every switched-on style, then all their labels.
    virtual void Tegn(TWorldDC& dc, const WorldBox& boks, const XYMaalestokk& maalestokk);
    virtual void TegnLinjer(TWorldDC& dc, const WorldBox& boks, const XYMaalestokk& maalestokk);
    // Copies bits 3 and 4 into bits 5 and 6 of each drawn style (the copies stay).
    virtual void TegnPaaskrift(TWorldDC& dc, const WorldBox& boks, const XYMaalestokk& maalestokk);
    // The part of the box the labels leave free: the box less a strip along each
    // edge that carries labels of a drawn style (its margin, the labels and half
    // a label height more), so that other texts can be kept off them.
    WorldBox Etikettfri(const TWorldDC& dc, const WorldBox& boks, const XYMaalestokk& maalestokk) const;
    // The strips along the lower and the upper edge of a box that the x labels of the
    // drawn styles take, in tenths of a millimetre on paper (0 where none label that
    // edge), as Etikettfri leaves them out.
    struct XEtikettstriper {
        int bunn = 0;
        int topp = 0;
    };
    XEtikettstriper GiXEtikettstriper() const;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    Strek& strek(int i);
    const Strek& strek(int i) const;

    std::array<Strek, kAntallStreker> streker_;
};
