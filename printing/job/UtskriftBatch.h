#pragma once
// UtskriftBatch: the project's drawings, its three print jobs in the order
// cross-sections (5140), longitudinal profile (5141), horizontal plan (5139). It is
// the project's Tegninger (its DrawingsService installed with InstallerUtskriftBatch), saves and reads
// the jobs with the project as "UTSB" 1, and prints all of them, one, or those the
// user picks in the print dialog.
//
// The kinds of job come with their own subsystems, which register a maker for their
// slot (RegistrerJobbtype); until then a slot holds a base job. A stored job of a
// kind that is not installed is refused by its record's tag. The batch owns its
// jobs; they are child documents of the project and go with it.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/Persistent.h"
#include "printing/job/Utskrift.h"
#include "project/drawings/Tegninger.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

class UtskriftBatch : public Tegninger, public virtual Persistent::Class {
public:
    // A batch is never copied: null.
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::UTSB, 1)
    static constexpr int kAntallJobber = 3;

    UtskriftBatch();
    ~UtskriftBatch() override;

    // --- Tegninger ----------------------------------------------------------------
    void OpprettJobber(Parsell& parsell) override;
    void LeggTilTommeRevisjoner() override;
    std::size_t Antall() const override { return jobber_.size(); }
    bool Klar() const override;
    bool KanSkrivesUt() const override;
    void Skriv(Persistent::TOStream& out) const override { Write(out); }
    void Les(Persistent::TIStream& in) override { Read(in); }

    Utskrift* GiJobb(std::size_t i) const { return i < jobber_.size() ? jobber_[i].get() : nullptr; }
    // Appends a job (tests and the kinds' set-up); the batch owns it.
    void LeggTil(std::unique_ptr<Utskrift> jobb) {
        jobber_.push_back(std::move(jobb));
        FoelgSkriverne();
    }

    // Without the dialog: every job with all its pages (indeks < 0), or the job at
    // indeks with the range of its print data. With the dialog (the print services'
    // PrintDialog): as the user chose; nothing after Cancel. The dialog opens on the
    // current page of the job at indeks (a page on screen in the preview); without
    // one, on all pages of every job, the job at forvalgt (the drawing of the window
    // the user works in) selected for its settings.
    virtual void SkrivUt(QObject* parent, bool medDialog, int indeks, int forvalgt = -1);
    // After a change of the system's printers: every job that owns its printer and
    // whose printer is gone gets a new one on the current default printer, keeping
    // the print data the user chose (range, copies, collation, file, paper,
    // orientation); a printer that is still there stays as the user set it up.
    void OppdaterSkrivere();
    // OppdaterSkrivere when the system's printer list differs from the one seen last
    // (the preview and the print dialog ask on opening); true when it did.
    bool OppdaterSkrivereVedEndring();

    // What the print dialog answers after OK.
    struct Valg {
        bool alleSider = true;
        std::vector<bool> valgt;  // one flag per job, in batch order
    };

    // The maker of the job in slot i (0 to 2) for a project and title; an empty
    // function puts the base job back. Returns the one before.
    using Jobbtype = std::function<std::unique_ptr<Utskrift>(Parsell& parsell, const std::string& tittel)>;
    static Jobbtype RegistrerJobbtype(int i, Jobbtype type);

    void Write(Persistent::TOStream& out) const override;
    // Reads the stored jobs into the first jobs of the list. A record holding more
    // jobs than the list is refused before any job is read; a damaged job record
    // puts back every job read before it.
    void Read(Persistent::TIStream& in) override;

private:
    // Every job whose flag is set prints all its pages, in list order, until one is
    // cancelled or fails; the message of a failure names the drawings not tried.
    void SkrivUtAlle(QObject* parent, const std::vector<bool>& valgt);

    std::vector<std::unique_ptr<Utskrift>> jobber_;
    // Notes the system's printers when the first of the jobs' own printers is made.
    void FoelgSkriverne();

    // The system's printers when the jobs' printers were last made or checked; none
    // while no job has made its printer (they are made at first use).
    std::optional<std::vector<std::string>> skrivere_;
};

// Makes every new project's drawings an UtskriftBatch: installs printing's drawings
// service (and, undone, takes it out again).
void InstallerUtskriftBatch();
void AvinstallerUtskriftBatch();
