#pragma once
// The undoable commands on the typical section as a whole: setting one parameter
// value at one station, initialising (removing every variation), the clean-ups and
// setting the construction extent. Each names the typical section by its text
// reference and finds it again on every Do and Undo; a reference that names nothing
// (no reference service, an unknown reference, an object that is not a typical
// section) fails the step with the command's own text below, a std::runtime_error,
// and changes nothing.
//
// IsValid finds the typical section as Do does (the same error when the reference
// names nothing) and answers false for stored values that no typical section could
// take: a parameter id outside 0-78, a mode outside the known ones, a station or
// value that is not a finite number.

#include "core/action/Command.h"
#include "core/persistent/ClassDeclaration.h"
#include "typical_section/model/Normalprofil.h"

#include <memory>
#include <string>

namespace NormalprofilHandling {

inline constexpr const char* kEndringSviktet = "Endring av vegparameter sviktet";
inline constexpr const char* kAngreEndringSviktet = "Angre endring av vegparameter sviktet";
inline constexpr const char* kInitialiseringSviktet = "Initialisering av normalprofil sviktet";
inline constexpr const char* kAngreInitialiseringSviktet = "Angre initialisering av normalprofil sviktet";
inline constexpr const char* kOppryddingSviktet = "Opprydding av normalprofil sviktet";
inline constexpr const char* kAngreOppryddingSviktet = "Angre opprydding av normalprofil sviktet";
inline constexpr const char* kUtstrekningSviktet = "Endring av utstrekning sviktet";
inline constexpr const char* kAngreUtstrekningSviktet = "Angre endring av utstrekning sviktet";

// The common part: the reference of the typical section.
class Kommando : public Action::Command {
public:
    const std::string& Referanse() const { return referanse_; }

protected:
    Kommando() = default;
    explicit Kommando(const Normalprofil& normalprofil);

    // The typical section the reference names; the failure text `feil` when it
    // names nothing or something else.
    Normalprofil& FinnNormalprofil(const char* feil) const;

    std::string referanse_;
};

// Gives one parameter a value at one station; Undo removes the point it added or
// puts the former value back.
class SettParameter : public Kommando {
public:
    SettParameter() = default;
    SettParameter(const Normalprofil& normalprofil, VegParameterId id, int side, double profilnummer,
                  double verdi);

    TAVO_PERSISTENT(Persistent::tags::CNSP, 3)
    void Write(Persistent::TOStream& out) const override;
    // Versions 1 and 2 have no had-point flag (it reads as true). An id outside
    // 0-78 is refused.
    void Read(Persistent::TIStream& in) override;

    void Do() override;
    void Undo() override;
    bool IsValid() override;
    std::string Description() override;

    VegParameterId Id() const { return id_; }
    int Side() const { return side_; }
    double Profilnummer() const { return profilnummer_; }
    double NyVerdi() const { return nyVerdi_; }
    double GammelVerdi() const { return gammelVerdi_; }
    bool HaddePunkt() const { return haddePunkt_; }

private:
    VegParameterId id_ = 0;
    int side_ = 0;
    double profilnummer_ = 0.0;
    double nyVerdi_ = 0.0;
    double gammelVerdi_ = 0.0;
    bool haddePunkt_ = false;
};

// The common part of the two commands that keep the whole typical section as a
// memento for Undo.
class MementoKommando : public Kommando {
public:
    const std::string& Memento() const { return memento_; }

protected:
    using Kommando::Kommando;
    // Writes the typical section ("VEGD") into the memento.
    void TaVare(const Normalprofil& normalprofil);
    // Reads the memento back into the typical section (`feil` when the reference
    // names none).
    void Gjenopprett(const char* feil) const;

    std::string memento_;
};

// Removes every point of every parameter; the constants stay.
class Ny : public MementoKommando {
public:
    Ny() = default;
    explicit Ny(const Normalprofil& normalprofil);

    TAVO_PERSISTENT(Persistent::tags::CNNY, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Do() override;
    void Undo() override;
    bool IsValid() override;
    std::string Description() override;
};

// One of the three clean-ups at a station.
class Opprydding : public MementoKommando {
public:
    enum Modus : int {
        FjernAlle = 0,          // remove all variations
        FjernOverfloedige = 1,  // remove superfluous variations, then collect fixed values
        SamleFaste = 2,         // collect fixed values at the station
    };

    Opprydding() = default;
    Opprydding(const Normalprofil& normalprofil, int modus, double profilnummer);

    TAVO_PERSISTENT(Persistent::tags::CNOR, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Do() override;
    void Undo() override;
    bool IsValid() override;
    std::string Description() override;

    int GiModus() const { return modus_; }
    double Profilnummer() const { return profilnummer_; }

private:
    int modus_ = 0;
    double profilnummer_ = 0.0;
};

// Sets the construction extent's mode, start and end.
class SettUtstrekning : public Kommando {
public:
    SettUtstrekning() = default;
    SettUtstrekning(const Normalprofil& normalprofil, int modus, double start, double slutt);

    TAVO_PERSISTENT(Persistent::tags::CNSU, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Do() override;
    void Undo() override;
    bool IsValid() override;
    std::string Description() override;

private:
    int nyModus_ = 0;
    double nyStart_ = 0.0;
    double nySlutt_ = 0.0;
    int gammelModus_ = 0;
    double gammelStart_ = 0.0;
    double gammelSlutt_ = 0.0;
};

}  // namespace NormalprofilHandling
