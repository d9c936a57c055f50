#pragma once
// The title-block sheet ("Tittelfelt", 3331) of a print job:
// - TInnholdPage (106 "Innhold"): title, drawing number, first page number,
//   revision, date, drawn by, peer check; "Administrativ info..." edits the
//   project's information, which is committed at once as an undoable command;
// - TRevisjonPage (3302 "Revisjoner"): the revision list, newest first, with an
//   empty row last; Ny, Slett and Endre change the info at once (each revision in
//   TRevisjonDlg, 3317 "Revisjon");
// - TTegnealternativerPage (3301 "Tegnealternativer"): fonts, pens, background and
//   the revision table of the title-block drawer.
// The texts and the drawer's look reach the objects when the sheet is applied;
// after a change that cannot be cancelled any more the sheet's Cancel reads "Lukk".

#include "printing/draw/TittelfeltTegner.h"
#include "printing/gui/TegnerPage.h"
#include "printing/info/UtskriftInfo.h"
#include "project/admin/gui/AdmInfoDialog.h"
#include "toolkit/controls/TextFields.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PennControl;
class SkriftControl;
class FyllControl;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace tkl::owl {
class TFloatSpinEdit;
}

class Parsell;

// Where in a title block a text is printed.
using Tittelfeltplass = std::function<TittelfeltTegner::Plass(const TittelfeltTegner&, platform::DC&)>;
// The kind of a project's text that the title blocks print at the place: a text of
// the project that each of them shows whole, measured as a printer lays the type; a
// text one of them would print cut is refused in words ("... i tittelfeltet").
// `etter` gives what the drawing writes after the text (the drawing number's page
// number). Without title blocks: any text of the project.
tkl::owl::TextKind Tittelfelttekst(std::vector<const TittelfeltTegner*> tittelfelt, Tittelfeltplass plass,
                                   std::function<std::string()> etter = {});
// The kinds of the administrative information's texts that the title blocks print.
AdmInfoTekstarter TittelfeltetsAdmInfoTekster(std::vector<const TittelfeltTegner*> tittelfelt);
// The title blocks of the project's drawings.
std::vector<const TittelfeltTegner*> ProsjektetsTittelfelt(const Parsell& parsell);

// Today's date in the user's short date format.
std::string IDagKortDato();

class TInnholdPage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 106;
    enum Kontroll : int {
        kTittel = 114, kTegningsnummer = 113, kSidenummerPaa = 120, kFoersteSidenummer = 119, kTegnetAv = 111,
        kSidemannskontroll = 110, kRevisjon = 112, kDato = 109, kIDag = 121, kAdmInfo = 102,
    };

    // jobb: the job whose project's information "Administrativ info..." edits when
    // the info is a working copy of no job. tittelfelt: the title block the texts are
    // drawn in, whose fields take no text they would cut (none: a text of the
    // project's length).
    TInnholdPage(StandardPropertySheet* sheet, UtskriftInfo& info, Utskrift* jobb = nullptr,
                 const TittelfeltTegner* tittelfelt = nullptr);
    void SetupWindow() override;
    bool Apply() override;

    void CmSidenummer();
    void CmIDag();
    void CmAdmInfo();

private:
    UtskriftInfo& ProsjektInfo();

    UtskriftInfo& info_;
    Utskrift* jobb_;
    const TittelfeltTegner* tittelfelt_;
    QPlainTextEdit* tittel_;
    QLineEdit* tegningsnummer_;
    QCheckBox* sidenummerPaa_;
    tkl::owl::TFloatSpinEdit* foersteSidenummer_;
    QLineEdit* tegnetAv_;
    QLineEdit* sidemannskontroll_;
    QLineEdit* revisjon_;
    QLineEdit* dato_;
};

class TRevisjonDlg : public StandardDialog {
public:
    static constexpr int kRessurs = 3317;
    // The edits of the eight texts, in the order of Revisjon's fields.
    static constexpr int kFelter[Revisjon::kAntallFelt] = {1014, 1015, 1016, 1018, 1019, 1020, 1021, 1022};
    static constexpr int kIDag = 121;

    // tittelfelt: the title block whose revision table prints the texts; each field
    // takes no text its cell would print cut (none: a text of the project's length).
    TRevisjonDlg(QWidget* parent, Revisjon& revisjon, const TittelfeltTegner* tittelfelt = nullptr);
    void SetupWindow() override;
    void EvCommand(int id) override;

    QLineEdit* Felt(int i) const { return felt_[static_cast<std::size_t>(i)]; }

private:
    Revisjon& revisjon_;
    std::array<QLineEdit*, Revisjon::kAntallFelt> felt_{};
};

class TRevisjonPage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 3302;
    enum Kontroll : int { kListe = 1010, kNy = 1007, kSlett = 1008, kEndre = 1009 };

    // tittelfelt: as for TRevisjonDlg.
    TRevisjonPage(StandardPropertySheet* sheet, UtskriftInfo& info, const TittelfeltTegner* tittelfelt = nullptr);
    void SetupWindow() override;
    bool Apply() override;

    void FyllListe();
    // The row selected last, -1 when none.
    int Valgt() const;
    void Velg(int rad);
    QTreeWidget* Liste() const { return liste_; }

    void CmNy();
    void CmSlett();
    void CmEndre();

private:
    void Endret();

    UtskriftInfo& info_;
    const TittelfeltTegner* tittelfelt_;
    QTreeWidget* liste_;
};

class TTegnealternativerPage : public TegnerPage {
public:
    static constexpr int kRessurs = 3301;
    enum Kontroll : int {
        kOppdragsgiver = 1008, kProsjektnavn = 1009, kTittel = 1010, kKonsulentnavn = 1011, kKonsulentdetaljer = 1012,
        kFelttittel = 1013, kFeltdata = 1014, kSkillestrek = 108, kRamme = 106, kBakgrunnPaa = 118, kBakgrunn = 116,
        kRevisjonsfelt = 105, kRevisjonsstrek = 107, kRevisjonstittel = 1015, kRevisjonsdata = 1016,
        kRevisjonsstrekTekst = 1022, kRevisjonstittelTekst = 1023, kRevisjonsdataTekst = 1024,
    };

    TTegnealternativerPage(StandardPropertySheet* sheet, TittelfeltTegner& tittelfelt);
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    // Revision controls with 105, the fill with 118.
    void OppdaterTilstand();

private:
    std::map<int, SkriftControl*> skrifter_;
    std::map<int, PennControl*> penner_;
    FyllControl* bakgrunn_;
    QCheckBox* bakgrunnPaa_;
    QCheckBox* revisjonsfelt_;
};

// The sheet on the info and title block given (both outlive it); jobb as for
// TInnholdPage.
std::unique_ptr<StandardPropertySheet> OpprettTittelfeltDialog(QWidget* parent, UtskriftInfo& info,
                                                                TittelfeltTegner& tittelfelt, Utskrift* jobb = nullptr);
