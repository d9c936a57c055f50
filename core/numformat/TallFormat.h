#pragma once
// Number formats by quantity kind: every number the program shows or writes takes the
// field width and the decimals of its kind. The application holds the fourteen
// formats (TallFormatForvalter); all code reaches them through HentTallFormat.

#include <filesystem>
#include <iosfwd>
#include <string>

// The format of one quantity kind.
struct TallFormat {
    int Bredde = 0;     // field width in characters
    int Desimaler = 0;  // number of decimals
};

inline bool operator==(const TallFormat& a, const TallFormat& b) {
    return a.Bredde == b.Bredde && a.Desimaler == b.Desimaler;
}

// The quantity kinds.
enum TallFormatType : unsigned {
    Avstand = 0,             // distance, offset
    Dybde = 1,               // depth
    Helling = 2,             // slope
    Hoeyde = 3,              // height, elevation
    Klotoideparameter = 4,   // clothoid parameter
    Koordinat = 5,           // coordinate
    Mengde = 6,              // quantity (area, volume)
    Profilnummer = 7,        // station
    Promille = 8,            // per mille value
    RadiusHorisontal = 9,    // horizontal radius
    RadiusVertikal = 10,     // vertical radius
    Stigning = 11,           // gradient
    Tverrfall = 12,          // crossfall
    Tykkelse = 13,           // thickness
};

inline constexpr unsigned kNumberFormatKinds = 14;

// Holds the formats; implemented by the application.
class TallFormatForvalter {
public:
    virtual ~TallFormatForvalter();
    // The current format of the kind (0-13); the pointer stays valid as long as the
    // holder lives and always shows the current values.
    virtual TallFormat* GiTallFormat(unsigned kind) = 0;
    // Replaces the format of the kind and stores it in the settings file.
    virtual void SettTallFormat(unsigned kind, const TallFormat& format) = 0;

    // The holder HentTallFormat asks; installed by the application at start and by
    // test programs. Returns the one it replaces.
    static TallFormatForvalter* Install(TallFormatForvalter* holder);
    static TallFormatForvalter* Installed();
};

// The current format of a kind (0-13) from the installed holder. Throws
// std::logic_error when none is installed and std::out_of_range for another kind.
TallFormat* HentTallFormat(unsigned kind);

// Switches the stream to fixed notation with the format's width and decimals.
std::ostream& SettTallFormat(std::ostream& out, const TallFormat& format);

// The default format of a kind (when the settings file has no value for it) and the
// string id of its settings key.
TallFormat DefaultTallFormat(unsigned kind);
int TallFormatKeyId(unsigned kind);

// Reads a settings value: two unsigned decimal numbers separated by white space,
// width then decimals; a part that cannot be read gives 0, and so does everything
// after it.
TallFormat ParseTallFormat(const std::string& value);

// The application's holder of the formats over the settings file: reads every
// kind's key from section "Alternativer" when made (an empty or missing value gives
// the default) and writes each change back at once.
class NumberFormatSettings : public TallFormatForvalter {
public:
    explicit NumberFormatSettings(std::filesystem::path settingsFile);

    TallFormat* GiTallFormat(unsigned kind) override;
    // Stores the format in memory first, then writes "<Bredde> <Desimaler>"; a failed
    // write throws tkl::LastError with the format already changed.
    void SettTallFormat(unsigned kind, const TallFormat& format) override;

private:
    std::filesystem::path file_;
    TallFormat formats_[kNumberFormatKinds];
};
