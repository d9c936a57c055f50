#pragma once
// The complete parameter set of a typical section: a left and a right side of road
// parameters, and the construction extent (mode, stored start and end) with the
// station table of its automatic mode. The set owns its parameters; the sides hold
// pointers into it, the right side's 13 side-independent slots stay empty.

#include "core/persistent/ClassDeclaration.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"

#include <array>
#include <memory>
#include <vector>

class Normalprofil::Parametre : public virtual Persistent::Class {
public:
    class Side_ : public virtual Persistent::Class {
    public:
        // The registered creator uses this: a side without parameters.
        Side_();
        // Creates the parameters of one side in `eier`, with `parent` as their document.
        Side_(int side, platform::Document* parent, std::vector<std::unique_ptr<Parameter>>& eier,
              bool sender);

        // The parameter of a slot, or null for an empty slot.
        Parameter* operator[](VegParameterId id) const { return slots_.at(static_cast<std::size_t>(id)); }
        int GiSide() const { return side_; }

        TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::VEGS, 16)
        void Write(Persistent::TOStream& out) const override;
        void Read(Persistent::TIStream& in) override;

        // Reads the body of a stored "VEGS" object of version v into the existing
        // parameters.
        void POpen(Persistent::TIStream& in, int v);

    private:
        std::array<Parameter*, kAntallVegParametre> slots_{};
        int side_ = 0;
    };

    // The registered creator uses this: both sides, no parent document.
    Parametre();
    // sender off makes scratch parameters that send no change messages.
    explicit Parametre(platform::Document* parent, bool sender = true);
    ~Parametre() override;

    Side_& GiSide(int side) { return side != 0 ? hoeyre_ : venstre_; }
    const Side_& GiSide(int side) const { return side != 0 ? hoeyre_ : venstre_; }
    // The parameter of (id, side) after the side rule; throws std::out_of_range for
    // an id outside 0-78.
    Parameter* GiParameter(VegParameterId id, int side) const;

    // Every distinct parameter: the left side's in id order, then the right side's.
    std::vector<Parameter*> AlleParametre() const;

    CrossSectionStations* profilinndeling = nullptr;
    int modus = UtstrekningAutomatisk;
    double start = 0.0;
    double slutt = 0.0;

    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::NRMP, 11)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // Reads the body of a stored "NRMP" object of version v into the existing
    // parameters (older layouts kept some parameters beside the two sides).
    void POpen(Persistent::TIStream& in, int v);
    // The stored start and end of the construction extent, each refused on its line
    // when it is neither a station nor the open end: in every layout that holds them
    // (the oldest document versions keep them beside the parameter set).
    void LesUtstrekning(Persistent::TIStream& in);

private:
    std::unique_ptr<Parameter> LagMidlertidig(double verdi) const;

    platform::Document* parent_ = nullptr;
    bool sender_ = true;
    std::vector<std::unique_ptr<Parameter>> eier_;
    Side_ venstre_;
    Side_ hoeyre_;
};
