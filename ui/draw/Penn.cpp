#include "ui/draw/Penn.h"


#include "core/psl/RoadRange.h"
#include "platform/DCColours.h"
#include "toolkit/busy/Busy.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// ----------------------------------------------------------------- LagretFarge

LagretFarge LagretFarge::Lest(std::uint32_t ord) {
    LagretFarge farge(ord & 0x00FFFFFFu);
    if (ord != farge.farge_) farge.lest_ = ord;
    return farge;
}

std::uint32_t LagretFarge::Lagres() const { return lest_ ? *lest_ : platform::resolveColour(farge_); }

void LagretFarge::Sett(platform::Colour farge) {
    if (farge != farge_) *this = LagretFarge(farge);
}

// ------------------------------------------------------------------------ Penn

void Penn::SettStil(unsigned stil) {
    if (stil <= 4) {
        stil_ = stil;
        stiplinger_.clear();
    } else if (stil == 7) {
        stil_ = stil;
    }
}

void Penn::SettStiplinger(const std::vector<int>& liste) {
    stil_ = 7;
    stiplinger_.clear();
    std::copy_if(liste.begin(), liste.end(), std::back_inserter(stiplinger_), [](int v) { return v != 0; });
}

void Penn::Skriv(Persistent::TOStream& out) const {
    out << farge_.Lagres() << bredde_ << stil_;
    // The dash list counts as the whole of the enclosing progress section, one
    // step an entry, so a pending cancellation is noticed here.
    tkl::busy::Section liste(100, 100);
    const int n = static_cast<int>(stiplinger_.size());
    out << n;
    for (int v : stiplinger_) {
        tkl::busy::Section steg(1, n);
        out << v;
    }
}

namespace {

// A pen's width, in tenths of a millimetre: it keeps the range of lengths on a sheet
// that the pen dialog types it in (millimetres).
int LesBredde(Persistent::TIStream& in) {
    return PSL::ReadRoadWhole(in, PSL::RoadQuantity::PaperLength, PSL::RoadValueRole::Alone, 0.1);
}

}  // namespace

// The same kind as a pen's width: a character's height is a length on the sheet, and
// one far beyond any sheet would make every text drawn with it a page of pixels.
int LesSkrifthoeyde(Persistent::TIStream& in) { return LesBredde(in); }

void Penn::Les(Persistent::TIStream& in, int versjon) {
    if (versjon <= 1) {
        unsigned ignorert = 0, farge = 0, stil = 0;
        in >> ignorert >> farge >> stil;
        const int bredde = LesBredde(in);
        farge_ = LagretFarge::Lest(farge);
        stil_ = stil;
        bredde_ = bredde;
        return;
    }
    unsigned farge = 0, stil = 0;
    in >> farge;
    const int bredde = LesBredde(in);
    in >> stil;
    std::vector<int> liste;
    if (versjon >= 3) {
        tkl::busy::Section seksjon(100, 100);
        // A count, written without a sign: "-0" is damage, not an empty list.
        const std::uint64_t antall = in.ReadCount(2);
        if (antall > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) in.ThrowInputError();
        const int n = static_cast<int>(antall);
        liste.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            tkl::busy::Section steg(1, n);
            int v = 0;
            in >> v;
            liste.push_back(v);
        }
    }
    farge_ = LagretFarge::Lest(farge);
    bredde_ = bredde;
    stil_ = stil;
    if (versjon >= 3) stiplinger_ = std::move(liste);
}

void Penn::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Skriv(out);
    out.EndObject(header);
}

void Penn::Read(Persistent::TIStream& in) {
    // Reading a pen adds no progress of its own.
    tkl::busy::Section seksjon(0, 100);
    const Persistent::Header header{StaticTag(), kVersion};
    const int versjon = in.ReadHeader(header);
    Les(in, versjon);
    in.EndObject(header);
}

// ------------------------------------------------------------------------ Fyll

void Fyll::Skriv(Persistent::TOStream& out) const {
    out << type_ << skravur_ << farge_.Lagres() << bakgrunn_.Lagres();
}

void Fyll::Les(Persistent::TIStream& in, int versjon) {
    unsigned type = 0, skravur = 0, farge = 0, bakgrunn = 0;
    in >> type >> skravur >> farge;
    if (versjon <= 1) {
        int ignorert = 0;
        in >> ignorert;
    }
    in >> bakgrunn;
    type_ = type;
    skravur_ = skravur;
    farge_ = LagretFarge::Lest(farge);
    bakgrunn_ = LagretFarge::Lest(bakgrunn);
}

void Fyll::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Skriv(out);
    out.EndObject(header);
}

void Fyll::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int versjon = in.ReadHeader(header);
    Les(in, versjon);
    in.EndObject(header);
}

// ---------------------------------------------------------------------- Skrift

void Skrift::Skriv(Persistent::TOStream& out) const {
    out << navn_ << hoeyde_ << farge_.Lagres() << vekt_ << kursiv_ << understreket_ << gjennomstreket_;
}

void Skrift::Les(Persistent::TIStream& in, int versjon) {
    if (versjon <= 1) {
        const int hoeyde = LesSkrifthoeyde(in);
        *this = Skrift("Arial", hoeyde, platform::RGB(0, 0, 0), 400, false, false, false);
        return;
    }
    Skrift ny;
    unsigned farge = 0;
    in >> ny.navn_;
    ny.hoeyde_ = LesSkrifthoeyde(in);
    in >> farge >> ny.vekt_ >> ny.kursiv_ >> ny.understreket_ >> ny.gjennomstreket_;
    ny.farge_ = LagretFarge::Lest(farge);
    *this = std::move(ny);
}

void Skrift::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Skriv(out);
    out.EndObject(header);
}

void Skrift::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int versjon = in.ReadHeader(header);
    Les(in, versjon);
    in.EndObject(header);
}
