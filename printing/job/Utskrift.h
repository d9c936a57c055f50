#pragma once
// Utskrift: one print job of the project (a drawing): its title-block texts, its
// page drawer, the stretch of road it covers, the page list and its printer. It is a
// child document of the project (its dirty flag is the project's) and the printout
// that the print loop and the preview ask for pages.
//
// The job kinds (cross-sections, longitudinal profile, horizontal plan) derive from
// it and bring their own drawer and settings sheet (Egenskaper).
//
// Pagination cannot hang: a next page that does not start above the current one
// ends the list, and the list is kept for as long as the page size and the drawer
// and range stay as they were, so walking all pages is linear.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/Persistent.h"
#include "platform/DC.h"
#include "platform/Document.h"
#include "printing/draw/UtskriftTegner.h"
#include "printing/info/UtskriftInfo.h"
#include "printing/job/Skriver.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Parsell;
class QObject;

class Utskrift : public platform::Document, public virtual Persistent::Class {
public:
    // Clone gives a working copy: the same project (not its child document, so it
    // marks nothing of the project), title, info, range and a clone of the drawer; it
    // uses the source's printer without owning it and must not outlive it.
    TAVO_PERSISTENT(Persistent::tags::UTSK, 5)
    static constexpr double kStoerst = std::numeric_limits<float>::max();
    // At most this many pages, whatever a drawer answers.
    static constexpr int kMaksSider = 100000;

    // The persistence creator's job: no project, no printer, until it is read.
    Utskrift();
    // A child document of the project; its own printer unless one is given (then
    // used, not owned); the info's title is set to the title (marking the job); the
    // drawer is a clone of the template or a default drawer for this job.
    Utskrift(const std::string& tittel, Parsell* parsell, const UtskriftTegner* mal = nullptr,
             Skriver* skriver = nullptr);
    ~Utskrift() override;

    bool CanClose() override { return true; }

    Parsell* GiParsell() const { return parsell_; }
    Skriver* GiSkriver() const { return skriver_; }
    bool EierSkriver() const { return egenSkriver_ != nullptr; }
    UtskriftTegner& GiTegner() const { return *tegner_; }
    UtskriftInfo& GiInfo() { return info_; }
    const UtskriftInfo& GiInfo() const { return info_; }
    std::string GiTittel() const { return GetTitle(); }

    // Keeps a clone of the drawer, made for this job.
    void SettTegner(const UtskriftTegner& tegner);
    // A new printer of the job's own (the batch's printer refresh).
    void ErstattSkriver(std::unique_ptr<Skriver> skriver);

    int GiOmfang() const { return omfang_; }
    double GiFra() const { return fra_; }
    double GiTil() const { return til_; }
    void SettOmfang(int omfang, double fra, double til);

    double GiStrekningSlutt() const;
    double GiSidestart(int n);
    double GiSideslutt(int n);
    const std::vector<double>& GiSider() const { return sider_; }

    virtual bool Klar() const;
    virtual bool KanSkrivesUt() const;
    // Prints on the job's printer without a dialog: all pages, or the print data's
    // range. A print that goes to a file with no file named first asks the printer
    // for one (Skriver::VelgFil, suggesting Filforslag). The range, the output and
    // the print data come back as they were, also when printing throws. False when
    // the print was cancelled. Within a batch, `ikkeForsoekt` names the drawings
    // after this one that a printer failure leaves untried.
    virtual bool SkrivUt(QObject* parent, bool alleSider, const std::vector<std::string>& ikkeForsoekt = {});
    // "<project> - <drawing title>.pdf" (the project's name, else its file's name
    // without extension): a name without a folder, which the save dialog puts in
    // the folder a file was last chosen in for this project, else the project's.
    std::filesystem::path Filforslag() const;
    virtual int Paginer();
    // The settings sheet of the job's kind; 1 for OK. The base has none: 2.
    virtual int Egenskaper(QObject* parent);
    // The job's settings sheet, as the user opens it (print dialog, preview): through
    // EndreInnstillinger.
    int VisEgenskaper(QObject* parent);
    // Runs an edit of the settings the project stores for this job (a settings sheet,
    // the title block) and marks the job, and so the project, changed only when those
    // settings differ afterwards: OK in a dialog where nothing was changed is no
    // change. Whatever the edit marks on the way counts for nothing. Returns what the
    // edit returns.
    int EndreInnstillinger(const std::function<int()>& endring);
    // The settings the project stores for this job, as it writes them.
    std::string GiInnstillinger() const;
    virtual void StartSide();
    virtual void AvsluttSide();
    virtual void TegnSide(int n);

    // --- the printout -------------------------------------------------------------
    // Takes the DC and the page size in device units, writes the scale texts and
    // sets the print data's page range to 1 .. page count.
    void SettUtskriftsparametre(platform::DC* dc, platform::Size sidestoerrelse);
    // Writes the drawer's scales into the info's scale texts ("1: 500"), without
    // marking the job changed: a drawer that fits its scale to the page at drawing
    // time tells its title block the scale it used.
    void SkrivMaalestokktekster();
    // Only the DC of a new page (the print loop's pages each have a fresh one).
    void SettDC(platform::DC* dc) { dc_ = dc; }
    platform::DC* GiDC() const { return dc_; }
    // The print data's from and to page.
    void GiSideinfo(int& fra, int& til) const;
    bool HarSide(int n) const;
    // StartSide, TegnSide(n), AvsluttSide.
    void SkrivSide(int n);
    // The page size in device units, or in 0.1 mm between StartSide and AvsluttSide.
    platform::Size GiSidestoerrelse() const { return sidestoerrelse_; }

    void Write(Persistent::TOStream& out) const override;
    // All or nothing: the info and the drawer are read aside and kept only when the
    // whole record was read.
    void Read(Persistent::TIStream& in) override;

protected:
    // For the kinds' clones.
    Utskrift(const Utskrift& kilde);

private:
    struct Pagineringsnoekkel {
        platform::Size side;
        int omfang = 0;
        double start = 0;
        double slutt = 0;
        std::string tegner;
        bool operator==(const Pagineringsnoekkel&) const = default;
    };
    double GiStrekningStart() const;
    // GiInnstillinger, or nothing when they cannot be written.
    std::optional<std::string> InnstillingerOmMulig() const;
    Pagineringsnoekkel LagNoekkel() const;
    void SettOrientering();

    Parsell* parsell_ = nullptr;
    UtskriftInfo info_;
    int omfang_ = 0;
    double fra_ = 0;
    double til_ = 0;
    std::unique_ptr<UtskriftTegner> tegner_;
    std::vector<double> sider_;
    std::optional<Pagineringsnoekkel> paginert_;
    Skriver* skriver_ = nullptr;
    std::unique_ptr<Skriver> egenSkriver_;

    platform::DC* dc_ = nullptr;
    platform::Size sidestoerrelse_;
    struct Lagret {
        int mapMode = 0;
        platform::Point viewportOrg;
        platform::Point windowOrg;
        platform::Size sidestoerrelse;
    };
    std::optional<Lagret> lagret_;
};
