#pragma once
// The undoable commands on the project as a whole: replacing the administrative
// information ("CPSA"), replacing the correction factors ("CPAK"), generating
// cross-sections along the alignment ("CPTP") and an import ("CPIM"). Each names its project by its text
// reference ("PARS") and finds it again on every Do and Undo: an unknown reference
// raises the reference master's logic error, a reference to something that is not a
// project std::bad_cast; both reach the history.
//
// Stored form (version 1 each): the "CMND" base object, the reference, then the
// fields in order (the information and the factors as their own objects).

#include "core/action/Command.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "project/admin/AdmInfo.h"
#include "project/quantities/Korreksjonsfaktorer.h"

#include <memory>
#include <string>

class Parsell;

namespace ParsellHandling {

// The common part: the project's reference.
class Kommando : public Action::Command {
public:
    const std::string& Referanse() const { return referanse_; }

protected:
    Kommando() = default;
    explicit Kommando(const Parsell& parsell);
    Parsell& FinnParsell() const;
    void SkrivStart(Persistent::TOStream& out) const;
    void LesStart(Persistent::TIStream& in);

    std::string referanse_;
};

// A command that puts a new value of one project part in place of the old one:
// both values are kept, written and read after the project's reference. Reading is
// all or nothing: the command changes only when the whole body was read.
template <class Self, class Verdi>
class VerdiKommandoT : public Kommando {
public:
    const Verdi& Ny() const { return ny_; }
    const Verdi& Gammel() const { return gammel_; }

    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{Tag(), Version()};
        out.BeginObject(header);
        SkrivStart(out);
        ny_.Write(out);
        gammel_.Write(out);
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{Tag(), Version()};
        in.ReadHeader(header);
        Self lest;
        lest.LesStart(in);
        lest.ny_.Read(in);
        lest.gammel_.Read(in);
        in.EndObject(header);
        static_cast<Self&>(*this) = lest;
    }

protected:
    VerdiKommandoT() = default;
    VerdiKommandoT(const Parsell& parsell, const Verdi& ny) : Kommando(parsell), ny_(ny) {}

    Verdi ny_;
    Verdi gammel_;
};

class SettAdmInfo : public VerdiKommandoT<SettAdmInfo, AdmInfo> {
public:
    SettAdmInfo() = default;
    SettAdmInfo(const Parsell& parsell, const AdmInfo& ny);

    void Do() override;
    void Undo() override;
    // "endring av administrativ informasjon"
    std::string Description() override;

    TAVO_PERSISTENT(Persistent::tags::CPSA, 1)
};

// Changes the project's administrative information by SettAdmInfo on the global
// history; information as the project holds it is no change and makes no command.
void EndreAdmInfo(const Parsell& parsell, const AdmInfo& ny);

class SettKorreksjonsfaktorer : public VerdiKommandoT<SettKorreksjonsfaktorer, Massebalanse::Korreksjonsfaktorer> {
public:
    SettKorreksjonsfaktorer() = default;
    SettKorreksjonsfaktorer(const Parsell& parsell, const Massebalanse::Korreksjonsfaktorer& ny);

    void Do() override;
    void Undo() override;
    // "endring av korreksjonsfaktorer til (1.10, 1.00, 1.40)": the new factors with
    // two decimals, fill, soil, rock.
    std::string Description() override;

    TAVO_PERSISTENT(Persistent::tags::CPAK, 1)
};

// Generates cross-sections with the options of the creation dialog. Do keeps the
// whole cross-section table as text first; when the generation fails, the table is
// put back from it before the error goes on, so a failed Do leaves nothing changed.
// Undo puts the table back with the message channel stopped.
class Tverrprofilering : public Kommando {
public:
    // The flags: cross-sections at a fixed distance, at the centre line's
    // intersections, supplementing the table, interpolating the centre height, at
    // the alignment's curve points.
    enum Flagg : int { kFastAvstand = 1, kSkjaeringer = 2, kSupplere = 4, kInterpolere = 8, kKurvepunkter = 16 };

    Tverrprofilering() = default;
    Tverrprofilering(const Parsell& parsell, std::string terrengkoder, std::string masseutskiftningskoder,
                     std::string fjellkoder, double venstre, double hoeyre, int flagg, double avstand);

    const std::string& Terrengkoder() const { return terreng_; }
    const std::string& Masseutskiftningskoder() const { return masseutskiftning_; }
    const std::string& Fjellkoder() const { return fjell_; }
    double Venstre() const { return venstre_; }
    double Hoeyre() const { return hoeyre_; }
    int Flagg() const { return flagg_; }
    double Avstand() const { return avstand_; }
    const std::string& Memento() const { return memento_; }

    void Do() override;
    void Undo() override;
    // "tverrprofilering"
    std::string Description() override;

    TAVO_PERSISTENT(Persistent::tags::CPTP, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    std::string terreng_;
    std::string masseutskiftning_;
    std::string fjell_;
    double venstre_ = 0.0;
    double hoeyre_ = 0.0;
    int flagg_ = 0;
    double avstand_ = 0.0;
    std::string memento_;
};

// An import as one step of the history: the part of the project it changed, as it
// was before and after, in the part's stored form (Parsell::SkrivDel). The import
// does its work itself and adds the command (Action::History::Add); Do puts the part
// as the import left it in place (a redo, a replay of the journal), Undo the part as
// it was. What Do brings in passes the part's own reader, with its checks.
class Import : public Kommando {
public:
    Import() = default;
    Import(const Parsell& parsell, int del, std::string beskrivelse, std::string foer, std::string etter);

    int Del() const { return del_; }
    const std::string& Foer() const { return foer_; }
    const std::string& Etter() const { return etter_; }

    void Do() override;
    void Undo() override;
    // "import av kart": the import's own words.
    std::string Description() override;

    TAVO_PERSISTENT(Persistent::tags::CPIM, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    int del_ = 0;
    std::string beskrivelse_;
    std::string foer_;
    std::string etter_;
};

}  // namespace ParsellHandling
