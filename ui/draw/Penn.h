#pragma once
// Penn, Fyll, Skrift: the drawing attributes drawers own by value, dialogs edit
// and files store. Lengths are tenths of a millimetre on paper; colours are
// platform::Colour values (RGB, or a system colour resolved when drawn or
// written), kept as a file holds them (LagretFarge). ValgtPenn.h turns them into DC
// selections.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/Persistent.h"
#include "platform/DCTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A colour of a pen, a fill or a font as a project holds it. A colour the program
// sets (an RGB value, or a system colour) is drawn as it is and written as RGB. A
// colour read from a file is kept as the word the file holds, whatever its upper
// byte, so that a save writes back what was opened; it is drawn with its low 24 bits
// (the upper byte holds no colour a file can mean).
class LagretFarge {
public:
    // A colour the program sets.
    LagretFarge(platform::Colour farge = platform::RGB(0, 0, 0)) : farge_(farge) {}
    // The word a file holds.
    static LagretFarge Lest(std::uint32_t ord);
    // What is drawn.
    platform::Colour Tegnes() const { return farge_; }
    // What a file holds: the word read, or the colour as RGB.
    std::uint32_t Lagres() const;
    // `farge` in place of what is drawn: a colour the program sets, unless it is the
    // one drawn already (a dialog closed without a change keeps the word read).
    void Sett(platform::Colour farge);
    bool operator==(const LagretFarge&) const = default;

private:
    platform::Colour farge_;
    // The word read, where it holds more than the colour drawn.
    std::optional<std::uint32_t> lest_;
};

// A pen: colour, width (0 = the thinnest line the device draws), Win32 pen style
// bits (dash kind in the low four bits: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 7 user dashes) and the user dash list (dash and gap lengths).
class Penn : public virtual Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::PENN, 3)

    // Black, width 0, solid.
    Penn() = default;
    Penn(platform::Colour farge, int bredde) : farge_(farge), bredde_(bredde) {}
    Penn(unsigned stil, platform::Colour farge, int bredde) : farge_(farge), bredde_(bredde), stil_(stil) {}
    Penn(const Penn&) = default;
    Penn(Penn&&) = default;
    Penn& operator=(const Penn&) = default;
    Penn& operator=(Penn&&) = default;

    bool operator==(const Penn& other) const {
        return farge_ == other.farge_ && bredde_ == other.bredde_ && stil_ == other.stil_ &&
               stiplinger_ == other.stiplinger_;
    }

    platform::Colour GiFarge() const { return farge_.Tegnes(); }
    void SettFarge(platform::Colour farge) { farge_.Sett(farge); }
    int GiBredde() const { return bredde_; }
    void SettBredde(int bredde) { bredde_ = bredde; }
    unsigned GiStil() const { return stil_; }
    const std::vector<int>& GiStiplinger() const { return stiplinger_; }
    // 0 to 4: that style, dash list emptied; 7: user dashes, list kept; any other
    // value leaves the pen unchanged.
    void SettStil(unsigned stil);
    // Style 7 with a copy of the list, zero entries left out.
    void SettStiplinger(const std::vector<int>& liste);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // The fields alone, in the layout of the given stored version (Les) or the
    // current one (Skriv).
    void Les(Persistent::TIStream& in, int versjon);
    void Skriv(Persistent::TOStream& out) const;

private:
    LagretFarge farge_;
    int bredde_ = 0;
    unsigned stil_ = 0;
    std::vector<int> stiplinger_;
};

// A fill: solid (type 0) or hatched (any other type; 2 is stored) with a Win32
// hatch style (0 horizontal, 1 vertical, 2 diagonal down, 3 diagonal up, 4 cross,
// 5 diagonal cross), the fill or hatch colour and the colour behind the hatch.
class Fyll : public virtual Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::FYLL, 2)
    static constexpr unsigned kSkravert = 2;

    // Hatched horizontally, black on white.
    Fyll() = default;
    // Solid.
    explicit Fyll(platform::Colour farge) : type_(0), farge_(farge) {}
    // Hatched.
    Fyll(unsigned skravur, platform::Colour farge, platform::Colour bakgrunn)
        : type_(kSkravert), skravur_(skravur), farge_(farge), bakgrunn_(bakgrunn) {}
    Fyll(const Fyll&) = default;
    Fyll& operator=(const Fyll&) = default;

    bool operator==(const Fyll& other) const {
        return type_ == other.type_ && skravur_ == other.skravur_ && farge_ == other.farge_ &&
               bakgrunn_ == other.bakgrunn_;
    }

    unsigned GiType() const { return type_; }
    void SettType(unsigned type) { type_ = type; }
    unsigned GiSkravur() const { return skravur_; }
    void SettSkravur(unsigned skravur) { skravur_ = skravur; }
    platform::Colour GiFarge() const { return farge_.Tegnes(); }
    void SettFarge(platform::Colour farge) { farge_.Sett(farge); }
    platform::Colour GiBakgrunn() const { return bakgrunn_.Tegnes(); }
    void SettBakgrunn(platform::Colour bakgrunn) { bakgrunn_.Sett(bakgrunn); }

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Les(Persistent::TIStream& in, int versjon);
    void Skriv(Persistent::TOStream& out) const;

private:
    unsigned type_ = kSkravert;
    unsigned skravur_ = 0;
    LagretFarge farge_ = platform::RGB(0, 0, 0);
    LagretFarge bakgrunn_ = platform::RGB(255, 255, 255);
};

// A font's character height as a project stores it, in tenths of a millimetre: read
// as a length on the sheet, the kind its pen widths keep, and refused outside it.
int LesSkrifthoeyde(Persistent::TIStream& in);

// A font: face (Windows-1252), character height, text colour, weight (400
// normal, 700 bold), italic, underline, strike-out.
class Skrift : public virtual Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::FONT, 2)

    // Empty face, black; the rest is set by reading.
    Skrift() = default;
    Skrift(std::string navn, int hoeyde, platform::Colour farge, int vekt, bool kursiv, bool understreket,
           bool gjennomstreket)
        : navn_(std::move(navn)),
          hoeyde_(hoeyde),
          farge_(farge),
          vekt_(vekt),
          kursiv_(kursiv),
          understreket_(understreket),
          gjennomstreket_(gjennomstreket) {}
    Skrift(const Skrift&) = default;
    Skrift(Skrift&&) = default;
    Skrift& operator=(const Skrift&) = default;
    Skrift& operator=(Skrift&&) = default;

    bool operator==(const Skrift& other) const {
        return navn_ == other.navn_ && hoeyde_ == other.hoeyde_ && farge_ == other.farge_ &&
               vekt_ == other.vekt_ && kursiv_ == other.kursiv_ && understreket_ == other.understreket_ &&
               gjennomstreket_ == other.gjennomstreket_;
    }

    const std::string& GiNavn() const { return navn_; }
    void SettNavn(std::string navn) { navn_ = std::move(navn); }
    int GiHoeyde() const { return hoeyde_; }
    void SettHoeyde(int hoeyde) { hoeyde_ = hoeyde; }
    platform::Colour GiFarge() const { return farge_.Tegnes(); }
    void SettFarge(platform::Colour farge) { farge_.Sett(farge); }
    int GiVekt() const { return vekt_; }
    void SettVekt(int vekt) { vekt_ = vekt; }
    bool GiKursiv() const { return kursiv_; }
    void SettKursiv(bool b) { kursiv_ = b; }
    bool GiUnderstreket() const { return understreket_; }
    void SettUnderstreket(bool b) { understreket_ = b; }
    bool GiGjennomstreket() const { return gjennomstreket_; }
    void SettGjennomstreket(bool b) { gjennomstreket_ = b; }

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Les(Persistent::TIStream& in, int versjon);
    void Skriv(Persistent::TOStream& out) const;

private:
    std::string navn_;
    int hoeyde_ = 0;
    LagretFarge farge_ = platform::RGB(0, 0, 0);
    int vekt_ = 0;
    bool kursiv_ = false;
    bool understreket_ = false;
    bool gjennomstreket_ = false;
};
