#pragma once
// The project's drawings: the list of its three print jobs (cross-sections,
// longitudinal profile, horizontal plan), saved in the project file as "UTSB" 1.
//
// The print jobs belong to the printing subsystem, which lies above the project; the
// project keeps its drawings through this interface and gets each new list from the
// installed DrawingsService: printing's print batch (UtskriftBatch) in the program,
// which installs it at start-up and will not start without it. A project made while
// none is installed is std::logic_error naming what asked.
//
// TommeTegninger is the list of a program without printing (the project's own
// tests): it holds no job, writes "UTSB" 1 with the count 0, is ready and printable,
// and refuses a stored list that holds jobs, since it cannot know where their
// records end.

#include "core/services/InstalledService.h"
#include "core/persistent/Class.h"

#include <cstddef>
#include <memory>
#include <string>

class Parsell;

class Tegninger {
public:
    virtual ~Tegninger();

    // Makes the three print jobs of an opened project (titles 5140, 5141, 5139, no
    // printer), in the order cross-sections, longitudinal profile, horizontal plan.
    virtual void OpprettJobber(Parsell& parsell) = 0;
    // Files of versions 1 and 2 have no drawings: each job gets three empty
    // revision rows instead.
    virtual void LeggTilTommeRevisjoner() = 0;

    virtual std::size_t Antall() const = 0;
    // Every drawing of the project belongs to the list and its printer is ready.
    virtual bool Klar() const = 0;
    // Every job can be printed.
    virtual bool KanSkrivesUt() const = 0;

    // "UTSB" 1: the number of jobs, then each job's record.
    virtual void Skriv(Persistent::TOStream& out) const = 0;
    // Reads the stored records into the jobs made before.
    virtual void Les(Persistent::TIStream& in) = 0;
};

// The list without printing.
class TommeTegninger : public Tegninger {
public:
    void OpprettJobber(Parsell&) override {}
    void LeggTilTommeRevisjoner() override {}
    std::size_t Antall() const override { return 0; }
    bool Klar() const override { return true; }
    bool KanSkrivesUt() const override { return true; }
    void Skriv(Persistent::TOStream& out) const override;
    // A stored count other than 0 is refused (std::runtime_error naming the count)
    // before any job record is read.
    void Les(Persistent::TIStream& in) override;
};

// What makes every new project's drawing list.
class DrawingsService : public InstalledService<DrawingsService> {
public:
    // What Required says when none is installed.
    static constexpr const char* kNotInstalled = "Ingen tegningstjeneste er installert";

    virtual ~DrawingsService();

    // A new drawing list, its jobs not yet made (OpprettJobber).
    virtual std::unique_ptr<Tegninger> MakeDrawings() = 0;
};

// Installs an implementation for as long as it lives, then puts the previous one back.
using ScopedDrawingsService = ScopedService<DrawingsService>;
