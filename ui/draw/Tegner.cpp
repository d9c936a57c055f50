/*
 * Changes and stores the 32 option bits of a drawer. The editing methods check their bit numbers
 * first and throw before anything changes, while Write and Read wrap the bare option field in an
 * object of its own. Inserting and removing share one scheme: the bits under the range stay and
 * the rest is shifted.
 */
#include "ui/draw/Tegner.h"


#include <stdexcept>

namespace {

void sjekkBit(int i, const char* hvor) {
    if (i < 0 || i > 31) throw std::out_of_range(std::string(hvor) + ": Ugyldig bitnummer!");
}

void sjekkOmraade(int a, int b, const char* hvor) {
    // A range of all 32 bits is refused, since shifting a 32-bit value by 32 is undefined.
    if (a < 0 || b > 31 || a > b || b - a + 1 > 31) throw std::out_of_range(std::string(hvor) + ": Ugyldig bitområde!");
}

std::uint32_t bitsUnder(int a) { return a == 0 ? 0u : ((1u << a) - 1u); }

}  // namespace

void Tegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    SkrivAlternativer(out);
    out.EndObject(header);
}

void Tegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    LesAlternativer(in);
    in.EndObject(header);
}

std::unique_ptr<Persistent::Class> Tegner::Clone() const { return std::make_unique<Tegner>(alternativer); }

void Tegner::SettAlternativ(int i, bool b) {
    sjekkBit(i, "Tegner::SettAlternativ");
    if (b) alternativer |= (1u << i);
    else alternativer &= ~(1u << i);
}

void Tegner::VekslAlternativ(int i) {
    sjekkBit(i, "Tegner::VekslAlternativ");
    alternativer ^= (1u << i);
}

void Tegner::SettInnAlternativer(int a, int b) {
    sjekkOmraade(a, b, "Tegner::SettInnAlternativer");
    const int n = b - a + 1;
    const std::uint32_t under = alternativer & bitsUnder(a);
    // With a = b = 4, binary 11010 becomes 101010: the low 1010 stays and bit 4 moves to 5.
    alternativer = under | ((alternativer & ~bitsUnder(a)) << n);
}

void Tegner::FjernAlternativer(int a, int b) {
    sjekkOmraade(a, b, "Tegner::FjernAlternativer");
    const int n = b - a + 1;
    const std::uint32_t under = alternativer & bitsUnder(a);
    // The shift puts the removed bits below a, where the mask drops them before they can mix with
    // the bits kept.
    alternativer = under | ((alternativer >> n) & ~bitsUnder(a));
}

void Tegner::LesAlternativer(Persistent::TIStream& in) {
    unsigned int verdi = 0;
    in >> verdi;
    alternativer = verdi;
}

void Tegner::SkrivAlternativer(Persistent::TOStream& out) const { out << static_cast<unsigned int>(alternativer); }
