#pragma once
// Tegner: the base of every drawer. It holds the drawer's option bits (bit i is
// option i; what each means is the derived drawer's business) and the rules that
// keep bit numbers stable when a drawer class gains or loses options between file
// versions: a reader of an older version reads the stored bits, opens or removes
// bit ranges with SettInnAlternativer / FjernAlternativer, then sets the defaults
// of new options with SettAlternativ.
//
// A derived drawer writes its Tegner part as a nested object ("TGNR" 2 with the
// option field) right after its own header, by calling Tegner::Write / Read.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/Persistent.h"

#include <cstdint>
#include <memory>
#include <string>

class Tegner : public Persistent::Class {
public:
    TAVO_PERSISTENT_CLONE_BY_HAND(Persistent::tags::TGNR, 2)

    Tegner() = default;
    explicit Tegner(std::uint32_t alternativer) : alternativer(alternativer) {}

    // The nested "TGNR" object; a derived drawer calls these for its base part.
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    // A plain Tegner with the same bits.
    std::unique_ptr<Persistent::Class> Clone() const override;

    // Bit i (0 to 31) becomes b. std::out_of_range for another i.
    void SettAlternativ(int i, bool b);
    void VekslAlternativ(int i);
    // Opens a gap of b - a + 1 clear bits at a..b; bits from a upwards move up,
    // those pushed past bit 31 are lost. Needs 0 <= a <= b <= 31 and a gap of at
    // most 31 bits (std::out_of_range otherwise).
    void SettInnAlternativer(int a, int b);
    // Removes bits a..b; the bits above b move down and the top bits become 0.
    void FjernAlternativer(int a, int b);

    // The option field alone (one unsigned), for drawers that write their
    // Tegner part themselves.
    void LesAlternativer(Persistent::TIStream& in);
    void SkrivAlternativer(Persistent::TOStream& out) const;

    // The station interval the alignment drawers draw (they store it themselves).
    void SettIntervall(double fra, double til) {
        intervallFra = fra;
        intervallTil = til;
    }

    // Drawers test bit i directly: (alternativer >> i) & 1.
    std::uint32_t alternativer = 0;
    double intervallFra = 0.0;
    double intervallTil = 0.0;

protected:
    // Bit i of the options.
    bool Bit(int i) const { return ((alternativer >> i) & 1u) != 0; }
};
