#pragma once
// The administrative-information sheet ("Administrativ informasjon", 3402): the
// project texts (GenereltPage, 3401) and the client and the consultant
// (AdressePage, 3402, "Oppdragsgiver" and "Konsulent"). It edits the AdmInfo it is
// given, on OK only; its caller decides what becomes of it.
//
// A contact page fills its fields from the address book (the vCard folder; the
// button is enabled when the book opens) or from a vCard file, and writes its
// current fields, applied or not, to a vCard file. The file is written aside and
// renamed, so a failed export leaves the old file as it was.
//
// The texts the drawings print in their title blocks (the project's name, number,
// responsible and case officer, the client's and the consultant's names) take the
// kind the caller gives them: a text a title block would print cut is refused in
// words on its field, as the drawing's own texts are.

#include "project/admin/AdmInfo.h"
#include "toolkit/controls/TextFields.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <functional>

#include <memory>
#include <optional>
#include <string>

// The texts of the information that the drawings print.
enum class AdmInfoTekst { kNavn, kNummer, kAnsvarlig, kSaksbehandler, kOppdragsgiver, kKonsulent };
// The kind of the field of such a text; not given: any text of the project.
using AdmInfoTekstarter = std::function<tkl::owl::TextKind(AdmInfoTekst)>;

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class GenereltPage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 3401;
    enum Kontroll : int { kNavn = 101, kNummer = 102, kAnsvarlig = 112, kSaksbehandler = 113, kMerknader = 107 };

    GenereltPage(StandardPropertySheet* sheet, AdmInfo& info, const AdmInfoTekstarter& arter = {});
    void SetupWindow() override;
    bool Apply() override;

private:
    AdmInfo& info_;
    QLineEdit* navn_;
    QLineEdit* nummer_;
    QLineEdit* ansvarlig_;
    QLineEdit* saksbehandler_;
    QPlainTextEdit* merknader_;
};

class AdressePage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 3402;
    enum Kontroll : int {
        kNavn = 118, kAdresse = 119, kTelefon = 120, kTelefax = 121, kEPost = 122, kWWW = 123,
        kAdressebok = 124, kImport = 1142, kEksport = 1143,
    };

    // navneart: the kind of the name's field (none: any text of the project).
    AdressePage(StandardPropertySheet* sheet, AdmInfo::Kontakt& kontakt, const std::string& tittel,
                std::optional<tkl::owl::TextKind> navneart = std::nullopt);
    void SetupWindow() override;
    bool Apply() override;

    // The six fields as the edits hold them now.
    AdmInfo::Kontakt GiFelter() const;
    void SettFelter(const AdmInfo::Kontakt& k);

    void CmAdressebok();
    void CmImport();
    void CmEksport();

private:
    AdmInfo::Kontakt& kontakt_;
    QLineEdit* navn_;
    QPlainTextEdit* adresse_;
    QLineEdit* telefon_;
    QLineEdit* telefax_;
    QLineEdit* epost_;
    QLineEdit* www_;
    QPushButton* adressebok_;
};

std::unique_ptr<StandardPropertySheet> OpprettAdmInfoDialog(QWidget* parent, AdmInfo& info,
                                                            const AdmInfoTekstarter& arter = {});
