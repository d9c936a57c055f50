#pragma once
// The undoable commands on the registered surfaces of one cross-section:
//   SettVerdi<HoeydeTraits> ("CTSH")  one height at the centre line, as typed
//   SettVerdi<DybdeTraits>  ("CTSD")  one depth below the terrain at the centre line
//   SettAlle                          such values of many cross-sections at once, done
//                                     and undone with the message channel stopped;
//                                     stored as the macro of its rows ("CMAC")
//   SettLagskille           ("CTSL")  another registration method for a surface (a
//                                     boundary of another kind, or none), keeping
//                                     the new and the old boundary as PSL text
//                                     ("CTSM" mementos)
// They name the cross-section by its text reference (PersistentReference) and find
// it again at every Do and Undo; a reference that no longer resolves fails the step
// with the reference master's own error, and one that names something else than a
// registered cross-section with std::bad_cast. An error of the setter reaches the
// history with the command's fields as they were.
//
// Undo of a value puts back the exact value the surface had (kept as a text that
// reads back to the same number), not one rounded to the display decimals.

#include "core/action/Command.h"
#include "core/action/Macro.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/psl/RoadRange.h"

#include <memory>
#include <optional>
#include <string>

class EnkeltTverrprofil;
class KorrigertLagskille;

namespace TverrprofilHandling {

// The part of the two value commands that differs.
struct HoeydeTraits {
    static const std::string& Tag();
    static constexpr int kOrd = 15504;  // "høyde"
    static constexpr PSL::RoadQuantity kArt = PSL::RoadQuantity::Height;
    // The surface's height at offset 0, when its boundary calculates.
    static std::optional<double> GammelVerdi(EnkeltTverrprofil& t, int flate);
    static void Sett(EnkeltTverrprofil& t, int flate, const std::string& tekst);
    static void SettEksakt(EnkeltTverrprofil& t, int flate, std::optional<double> verdi);
};

struct DybdeTraits {
    static const std::string& Tag();
    static constexpr int kOrd = 15503;  // "dybde"
    static constexpr PSL::RoadQuantity kArt = PSL::RoadQuantity::Depth;
    // The terrain's height minus the surface's at offset 0, when both calculate.
    static std::optional<double> GammelVerdi(EnkeltTverrprofil& t, int flate);
    static void Sett(EnkeltTverrprofil& t, int flate, const std::string& tekst);
    static void SettEksakt(EnkeltTverrprofil& t, int flate, std::optional<double> verdi);
};

// The cross-section a reference names (the master's error when none, std::bad_cast
// when it is not a registered cross-section).
EnkeltTverrprofil& FinnTverrprofil(const std::string& referanse);
// The reference of a cross-section, made by the installed reference master.
std::string LagReferanse(const EnkeltTverrprofil& t);

// A value as a text that reads back to exactly the same double; and back.
std::string EksaktTekst(double verdi);
// Nothing for an empty text; a text that is no number throws XIkkeTall.
std::optional<double> LesEksakt(const std::string& tekst);

template <class Traits>
class SettVerdi : public Action::Command {
public:
    SettVerdi() = default;
    // flate: the surface 0 to 2; tekst: as the user typed it.
    SettVerdi(const EnkeltTverrprofil& t, int flate, std::string tekst);

    // Declared by hand rather than with TAVO_PERSISTENT: the tag is the traits'.
    static const std::string& StaticTag() { return Traits::Tag(); }
    static constexpr int kVersion = 1;
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return kVersion; }
    void Write(Persistent::TOStream& out) const override;
    // All or nothing.
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<SettVerdi>(*this); }

    void Do() override;
    void Undo() override;
    // The reference resolves (its error otherwise) and the surface is 0 to 2.
    bool IsValid() override;
    // String 15505: the word, the new text, the surface name in lower case and the
    // station with the station decimals.
    std::string Description() override;

    const std::string& Referanse() const { return referanse_; }
    double Profilnummer() const { return profilnummer_; }
    int Flate() const { return flate_; }
    const std::string& NyVerdi() const { return nyVerdi_; }
    const std::string& GammelVerdi() const { return gammelVerdi_; }

private:
    std::string referanse_;
    double profilnummer_ = 0.0;
    int flate_ = 0;
    std::string nyVerdi_;
    std::string gammelVerdi_;
};

using SettHoeyde = SettVerdi<HoeydeTraits>;
using SettDybde = SettVerdi<DybdeTraits>;

// The values of many cross-sections set at once ("Sett alle" of the station table):
// its rows, each changing its own cross-section alone, are done and undone with the
// message channel stopped, whose end invalidates everything once, as they were done
// the first time. Offered one by one under the pause of an undo or redo, the change
// of each row would reach every component of every cross-section, N x N offers for N
// rows. It is stored as the macro of its rows, which a stored history reads back as
// a plain macro: the same rows, undone under a pause. Being no macro itself, it
// takes no later command into it when the history merges a quick series.
class SettAlle : public Action::Command {
public:
    SettAlle() = default;
    explicit SettAlle(const Action::Macro& rader) : rader_(rader) {}

    const std::string& Tag() const override { return rader_.Tag(); }
    int Version() const override { return rader_.Version(); }
    void Write(Persistent::TOStream& out) const override { rader_.Write(out); }
    void Read(Persistent::TIStream& in) override { rader_.Read(in); }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<SettAlle>(*this); }

    // The rows in order; one that fails undoes those done before it (as a macro does).
    void Do() override;
    void Undo() override;
    bool IsValid() override { return rader_.IsValid(); }
    std::string Description() override { return rader_.Description(); }

    const Action::Macro& Rader() const { return rader_; }

private:
    Action::Macro rader_;
};

class SettLagskille : public Action::Command {
public:
    // A boundary (or none) as PSL text, written and read through the class registry.
    class Memento : public Persistent::Class {
    public:
        Memento() = default;
        // The boundary's text (empty for null); the boundary stays the caller's.
        explicit Memento(const KorrigertLagskille* b);

        TAVO_PERSISTENT(Persistent::tags::CTSM, 1)
        void Write(Persistent::TOStream& out) const override;
        void Read(Persistent::TIStream& in) override;

        // A new boundary read from the text while t is the current reading document;
        // null for the empty text. Anything but a measured boundary throws
        // Persistent::XType.
        std::unique_ptr<KorrigertLagskille> Opprett(EnkeltTverrprofil& t) const;

        const std::string& Tekst() const { return tekst_; }

    private:
        std::string tekst_;
    };

    SettLagskille() = default;
    // ny: the new boundary (null: none), kept as text; it stays the caller's.
    SettLagskille(const EnkeltTverrprofil& t, int flate, const KorrigertLagskille* ny);

    TAVO_PERSISTENT(Persistent::tags::CTSL, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Do() override;
    void Undo() override;
    bool IsValid() override;
    // The new boundary is read as Do reads it, on the side: a value outside its
    // kind's range is refused before anything changes.
    void CheckImport() const override;
    // String 15506: the surface name in lower case and the station.
    std::string Description() override;

    const std::string& Referanse() const { return referanse_; }
    double Profilnummer() const { return profilnummer_; }
    int Flate() const { return flate_; }
    const Memento& Ny() const { return ny_; }
    const Memento& Gammel() const { return gammel_; }

private:
    std::string referanse_;
    double profilnummer_ = 0.0;
    int flate_ = 0;
    Memento ny_;
    Memento gammel_;
};

extern template class SettVerdi<HoeydeTraits>;
extern template class SettVerdi<DybdeTraits>;

}  // namespace TverrprofilHandling
