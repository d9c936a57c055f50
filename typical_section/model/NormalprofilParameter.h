#pragma once
// One road parameter of a typical section: a station-dependent variable with linear
// interpolation that tells the other components, through a NormalprofilEndring
// (202), over which station range each change of its points can matter.

#include "core/calc/Komponent.h"
#include "core/persistent/ClassDeclaration.h"
#include "typical_section/model/Normalprofil.h"
#include "core/variables/VariabelDoc.h"

class Normalprofil::Parameter : public InterpolertVariabelDoc, public Komponent {
public:
    // The registered creator uses this: no parent, constant 0, no texts, unit "m".
    Parameter();
    // sender: whether the parameter sends change messages (off only for scratch
    // parameters that nothing else may hear).
    Parameter(platform::Document* parent, double verdi, const std::string& navn,
              const std::string& sidenavn, const std::string& enhet, bool sender = true);
    ~Parameter() override;

    // Takes the other's points and constant (name, side name and unit stay). The
    // points are copied without the per-point hooks; the constant is applied with
    // SettVerdi; one whole-range change is sent at the end.
    Parameter& operator=(const Parameter& other);

    // Removes the inner points of every run of equal values (within 0.0005); a run
    // at the start keeps only its last point, a run at the end loses its last point.
    void FjernOverfloedigeVariasjoner();

    // Table hooks: the change message first, then the document's notification.
    void Tilfoeyd(unsigned i) override;
    void Slettet(unsigned i) override;
    void Endret(unsigned i, unsigned j) override;
    void Toemt() override;

    // Parameters are not copied through the persistent interface: no object.
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::VPAR, 1)
    // A "VPAR" object wrapping the "IVAR" object of the variable.
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

protected:
    // A parameter's values keep the range it was given (VegParameterOmfang).
    std::optional<PSL::RoadQuantity> PunktOmfang() const override { return GiVerdiOmfang(); }

private:
    // Station of point k, or the given open end when k lies outside the points.
    double Stasjon(long k, double aapenEnde) const;
    void SendEndring(double fra, double til);
};
