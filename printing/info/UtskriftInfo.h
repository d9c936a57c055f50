#pragma once
// UtskriftInfo: the texts of a drawing's title block (title, drawing number,
// revision, drawn by, peer check, date and the two scale texts), its page numbering
// and its revision table, and through its job the project's administrative
// information.
//
// The scale texts and the page number the title block shows are the drawing's own,
// which the job writes when it prints or previews. They are kept apart from those
// the project stores, which stay as the file gave them: a print changes nothing of
// the project.
//
// An info inside a job marks that job changed with every setter. A copy (copy
// construction, Clone) is a working copy: it belongs to no job, marks nothing and
// reads no project, so it can never outlive a job it points at. Assigning a copy
// back to a job's info keeps that info's job and marks it: applying is a change.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/Persistent.h"
#include "project/admin/AdmInfo.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Utskrift;

// One row of the revision table, its eight texts in the order of the column
// titles 3301 to 3308.
struct Revisjon {
    enum Felt { kRev, kAntall, kDato, kEndring, kTegnetAv, kSaksbehandler, kSidemannskontroll, kProsjektansvarlig };
    static constexpr int kAntallFelt = 8;
    std::array<std::string, kAntallFelt> tekst;
    bool operator==(const Revisjon&) const = default;
};

class UtskriftInfo : public virtual Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::TITF, 2)
    static constexpr int kAntallTekster = 8;

    // Eight empty texts, both page numbers 1, no revisions.
    explicit UtskriftInfo(Utskrift* eier = nullptr) : eier_(eier) {}
    // A working copy: everything but the job.
    UtskriftInfo(const UtskriftInfo& other);
    // Everything but the job, which stays and is marked changed.
    UtskriftInfo& operator=(const UtskriftInfo& other);

    Utskrift* GiEier() const { return eier_; }

    const std::string& GiTittel() const { return tekster_[0]; }
    const std::string& GiTegningsnummer() const { return tekster_[1]; }
    const std::string& GiRevisjon() const { return tekster_[2]; }
    const std::string& GiTegnetAv() const { return tekster_[3]; }
    const std::string& GiSidemannskontroll() const { return tekster_[4]; }
    const std::string& GiDato() const { return tekster_[5]; }
    // The scale texts the title block shows: the drawing's, once the job has written
    // them, else the stored ones.
    const std::string& GiHorisontalMaalestokk() const { return tegnet_ ? (*tegnet_)[0] : tekster_[6]; }
    const std::string& GiVertikalMaalestokk() const { return tegnet_ ? (*tegnet_)[1] : tekster_[7]; }
    // The page being drawn, once the job has drawn one; else the stored number.
    int GiSidenummer() const { return tegnetSide_.value_or(sidenummer_); }
    int GiFoersteSidenummer() const { return foersteSidenummer_; }

    // Each marks the job changed, then stores.
    void SettTittel(std::string tekst) { Sett(0, std::move(tekst)); }
    void SettTegningsnummer(std::string tekst) { Sett(1, std::move(tekst)); }
    void SettRevisjon(std::string tekst) { Sett(2, std::move(tekst)); }
    void SettTegnetAv(std::string tekst) { Sett(3, std::move(tekst)); }
    void SettSidemannskontroll(std::string tekst) { Sett(4, std::move(tekst)); }
    void SettDato(std::string tekst) { Sett(5, std::move(tekst)); }
    void SettFoersteSidenummer(int n);

    // Written by the job without marking it: the scale texts at the start of every
    // print or preview (shown, not stored), the current page number for every page.
    void SettMaalestokktekster(std::string horisontal, std::string vertikal);
    void SettSidenummer(int n) { tegnetSide_ = n; }

    // The revision table; each change marks the job. Positions off the list throw
    // std::out_of_range (0 <= i <= count for inserting, 0 <= i < count otherwise).
    const std::vector<Revisjon>& GiRevisjoner() const { return revisjoner_; }
    void SettInnRevisjon(std::size_t i, const Revisjon& revisjon);
    void EndreRevisjon(std::size_t i, const Revisjon& revisjon);
    void SlettRevisjon(std::size_t i);
    // Takes a read or copied info's contents without marking the job (reading).
    void TaInnLest(const UtskriftInfo& lest) { KopierFra(lest); }
    // Three empty rows in place of the list, marking nothing (files without stored
    // revision tables).
    void SettTommeRevisjoner();

    // The project's administrative information through the job; an empty one for
    // an info without job or project.
    const AdmInfo& GiAdmInfo() const;
    const std::string& GiProsjektnavn() const { return GiAdmInfo().ProsjektNavn; }
    const std::string& GiProsjektnummer() const { return GiAdmInfo().ProsjektNummer; }
    const std::string& GiProsjektansvarlig() const { return GiAdmInfo().ProsjektAnsvarlig; }
    const std::string& GiSaksbehandler() const { return GiAdmInfo().Saksbehandler; }
    const std::string& GiOppdragsgiver() const { return GiAdmInfo().Oppdragsgiver.Navn; }
    const std::string& GiKonsulent() const { return GiAdmInfo().Konsulent.Navn; }
    std::string GiKonsulentadresse() const { return GiAdmInfo().Konsulent.GiAdresseSomEnLinje(); }
    // "Tlf: ..., Fax: ..., E-Post: ..." of the consultant's non-empty numbers.
    std::string GiKonsulentkontakt() const;
    // Changes the project's administrative information through the undoable
    // command "CPSA" on the global history; nothing without job or project.
    void SettAdmInfo(const AdmInfo& admInfo);

    void Write(Persistent::TOStream& out) const override;
    // All or nothing; marks nothing.
    void Read(Persistent::TIStream& in) override;

private:
    void Sett(int i, std::string tekst);
    void Marker();
    void KopierFra(const UtskriftInfo& other);

    Utskrift* eier_ = nullptr;
    std::array<std::string, kAntallTekster> tekster_;
    // The scale texts and the page of the drawing as the job last drew it; never
    // written.
    std::optional<std::array<std::string, 2>> tegnet_;
    std::optional<int> tegnetSide_;
    int sidenummer_ = 1;
    int foersteSidenummer_ = 1;
    std::vector<Revisjon> revisjoner_;
};
