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

#include "project/admin/AdmInfo.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <memory>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class GenereltPage : public StandardPropertyPage {
public:
    static constexpr int kRessurs = 3401;
    enum Kontroll : int { kNavn = 101, kNummer = 102, kAnsvarlig = 112, kSaksbehandler = 113, kMerknader = 107 };

    GenereltPage(StandardPropertySheet* sheet, AdmInfo& info);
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

    AdressePage(StandardPropertySheet* sheet, AdmInfo::Kontakt& kontakt, const std::string& tittel);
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

std::unique_ptr<StandardPropertySheet> OpprettAdmInfoDialog(QWidget* parent, AdmInfo& info);
