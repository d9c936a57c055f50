#pragma once
// Change messages: what changed, sent by a Komponent through the message channel.
// Messages are built on the sender's stack and live only while they are sent.

#include <limits>
#include <vector>

class Komponent;
class Lagskille;  // a layer boundary (cross-section subsystem)

// The codes of the messages.
enum MessageCode : int {
    kComponentGoingAway = 100,  // the sender is going away
    kInvalidateAll = 101,       // invalidate everything (sent by the channel itself)
    kLayerBoundaryChanged = 200,      // LagskilleEndring
    kCrossSectionChanged = 201,       // TverrprofilEndring
    kTypicalSectionChanged = 202,     // NormalprofilEndring, VertikalkurvaturEndring
    kLongitudinalProfileChanged = 203,  // LengdeprofilEndring
    kPipeChanged = 204,               // LedningEndring
    kCulvertChanged = 205,            // StikkrenneEndring
};

// An open end of a station or offset range: the largest finite single-precision value.
// Taken from float itself, so a range end that went through a float compares equal.
inline constexpr double kOpenRangeEnd = static_cast<double>(std::numeric_limits<float>::max());

class Melding {
public:
    explicit Melding(int code) : code(code) {}
    virtual ~Melding();
    Melding(const Melding&) = default;
    Melding& operator=(const Melding&) = default;

    Komponent* sender = nullptr;  // set by Komponent::Send
    int code;
};

// The common base of the model-change messages (codes 200 to 205).
class TAVOMelding : public Melding {
public:
    using Melding::Melding;
};

// A change over a station range [fra, til]; open ends are -/+ kOpenRangeEnd.
class LengdeEndring : public TAVOMelding {
public:
    double fra;
    double til;

protected:
    LengdeEndring(int code, double fra, double til) : TAVOMelding(code), fra(fra), til(til) {}
};

class NormalprofilEndring : public LengdeEndring {
public:
    NormalprofilEndring(double fra, double til)
        : LengdeEndring(kTypicalSectionChanged, fra, til) {}
};

class LengdeprofilEndring : public LengdeEndring {
public:
    LengdeprofilEndring(double fra, double til)
        : LengdeEndring(kLongitudinalProfileChanged, fra, til) {}
};

class LedningEndring : public LengdeEndring {
public:
    LedningEndring(double fra, double til) : LengdeEndring(kPipeChanged, fra, til) {}
};

class StikkrenneEndring : public LengdeEndring {
public:
    StikkrenneEndring(double fra, double til) : LengdeEndring(kCulvertChanged, fra, til) {}
};

// A change of the vertical alignment: carries code 202 like a typical-section change;
// receivers tell the two apart by type. Changes made while the channel was paused
// come as one message over the range they cover together, with each change in
// `deler`, in the order made (its `indeks` and `art` are then 0 and kSamlet).
class VertikalkurvaturEndring : public NormalprofilEndring {
public:
    enum Art : int { kInserted = 0, kDeleted = 1, kChanged = 2, kSamlet = 4 };
    struct Del {
        int indeks;
        int art;
    };
    VertikalkurvaturEndring(double fra, double til, int indeks, int art)
        : NormalprofilEndring(fra, til), indeks(indeks), art(art) {}
    int indeks;  // index of the vertical point of intersection in its table
    int art;     // Art
    std::vector<Del> deler;  // the changes of a message of kind kSamlet
};

// Points of a layer boundary changed over an offset interval.
class LagskilleEndring : public TAVOMelding {
public:
    LagskilleEndring(Lagskille* lagskille, double profilnummer, double fra, double til)
        : TAVOMelding(kLayerBoundaryChanged), lagskille(lagskille), profilnummer(profilnummer),
          fra(fra), til(til) {}
    Lagskille* lagskille;
    double profilnummer;  // station of the boundary's cross-section
    double fra;      // offset interval of the change
    double til;
};

// The measured boundary of a cross-section was set or removed.
class TverrprofilEndring : public TAVOMelding {
public:
    TverrprofilEndring(double fra, double til, Lagskille* lagskille)
        : TAVOMelding(kCrossSectionChanged), fra(fra), til(til), lagskille(lagskille) {}
    double fra;  // the cross-section's old station
    double til;  // its new station
    Lagskille* lagskille;
};
