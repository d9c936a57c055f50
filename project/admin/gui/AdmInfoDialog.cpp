/*
 * Builds a sheet of three pages, one for the project texts and one for each contact, that edits an
 * AdmInfo through references. SetupWindow copies the values into the fields, and Apply copies them
 * back. Between the two, the fields are the working copy: the address book and the vCard import go
 * through SettFelter and change only what is on screen, while the export takes its contact from
 * GiFelter. The AdmInfo must therefore outlive the sheet, and a command that fails or is cancelled
 * has nothing to undo in it.
 */
#include "project/admin/gui/AdmInfoDialog.h"

#include "core/errors/ReadBack.h"
#include "core/errors/ReadError.h"
#include "core/psl/Storable.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ReadBack.h"
#include "platform/Text.h"
#include "toolkit/addressbook/AddressBook.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

QLineEdit* Felt(QWidget* parent, int id) { return new tkl::owl::TEditWithHelp(parent, id); }

QPlainTextEdit* Flerlinjet(QWidget* parent, int id) {
    auto* e = new QPlainTextEdit(parent);
    // Without this, Tab would put a tab character in the text instead of moving on to the next
    // field.
    e->setTabChangesFocus(true);
    tkl::owl::SetControlId(e, id);
    return e;
}

QLabel* Etikett(QWidget* parent, const char* tekst, QWidget* kontroll) {
    auto* l = new QLabel(platform::toQt(tekst), parent);
    // The buddy is the field that gets the focus when the label's '&' letter is pressed, as with
    // "&Merknader".
    l->setBuddy(kontroll);
    return l;
}

int Melding(QWidget* eier, const std::string& tekst, const std::string& tittel) {
    return platform::MessageBox(tekst, tittel, platform::MB_OK | platform::MB_ICONEXCLAMATION, eier);
}

}  // namespace

// ---------------------------------------------------------------- GenereltPage

GenereltPage::GenereltPage(StandardPropertySheet* sheet, AdmInfo& info, const AdmInfoTekstarter& arter)
    : StandardPropertyPage(sheet, kRessurs, "Generelt"), info_(info) {
    navn_ = Felt(this, kNavn);
    nummer_ = Felt(this, kNummer);
    ansvarlig_ = Felt(this, kAnsvarlig);
    saksbehandler_ = Felt(this, kSaksbehandler);
    // An empty std::function throws when called, so it is tested first; the fields then keep the
    // kind they were made with.
    if (arter) {
        const std::pair<QLineEdit*, AdmInfoTekst> trykt[] = {{navn_, AdmInfoTekst::kNavn},
                                                             {nummer_, AdmInfoTekst::kNummer},
                                                             {ansvarlig_, AdmInfoTekst::kAnsvarlig},
                                                             {saksbehandler_, AdmInfoTekst::kSaksbehandler}};
        for (const auto& [felt, tekst] : trykt) tkl::owl::SetTextKind(felt, arter(tekst));
    }
    // Stays out of the list above: AdmInfoTekst has no value for the remarks.
    merknader_ = Flerlinjet(this, kMerknader);
    auto* prosjekt = new QGroupBox(platform::toQt("&Prosjekt"), this);
    auto* f = new QFormLayout(prosjekt);
    // The fields are made as children of the page, but adding them to this layout gives them the
    // group box as parent. Qt's parents delete them, so the class has no destructor for them.
    f->addRow(Etikett(this, "Navn:", navn_), navn_);
    f->addRow(Etikett(this, "Nummer:", nummer_), nummer_);
    f->addRow(Etikett(this, "Ansvarlig:", ansvarlig_), ansvarlig_);
    f->addRow(Etikett(this, "Saksbehandler:", saksbehandler_), saksbehandler_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(prosjekt);
    v->addWidget(Etikett(this, "&Merknader", merknader_));
    // The stretch factor gives the remarks the height that is left over when the sheet grows.
    v->addWidget(merknader_, 1);
}

void GenereltPage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    navn_->setText(platform::toQt(info_.ProsjektNavn));
    nummer_->setText(platform::toQt(info_.ProsjektNummer));
    ansvarlig_->setText(platform::toQt(info_.ProsjektAnsvarlig));
    saksbehandler_->setText(platform::toQt(info_.Saksbehandler));
    merknader_->setPlainText(platform::toQtLines(info_.Kommentar));
}

bool GenereltPage::Apply() {
    // The fields are filled in SetupWindow. A page that has not come that far holds empty edits,
    // and copying them back would wipe the project's texts; true lets the other pages go on.
    if (!IsSetUp()) return true;
    info_.ProsjektNavn = platform::fromQt(navn_->text());
    info_.ProsjektNummer = platform::fromQt(nummer_->text());
    info_.ProsjektAnsvarlig = platform::fromQt(ansvarlig_->text());
    info_.Saksbehandler = platform::fromQt(saksbehandler_->text());
    info_.Kommentar = platform::fromQtLines(merknader_->toPlainText());
    return StandardPropertyPage::Apply();
}

// ---------------------------------------------------------------- AdressePage

AdressePage::AdressePage(StandardPropertySheet* sheet, AdmInfo::Kontakt& kontakt, const std::string& tittel,
                         std::optional<tkl::owl::TextKind> navneart)
    : StandardPropertyPage(sheet, kRessurs, tittel), kontakt_(kontakt) {
    navn_ = Felt(this, kNavn);
    // Of the contact's texts only the name gets a kind from the caller; the other fields keep
    // their default.
    if (navneart) tkl::owl::SetTextKind(navn_, std::move(*navneart));
    adresse_ = Flerlinjet(this, kAdresse);
    // Room for four lines of the current font and 12 pixels more: a line spacing of 16 gives a
    // height of 76.
    adresse_->setFixedHeight(adresse_->fontMetrics().lineSpacing() * 4 + 12);
    telefon_ = Felt(this, kTelefon);
    telefax_ = Felt(this, kTelefax);
    epost_ = Felt(this, kEPost);
    www_ = Felt(this, kWWW);
    auto* f = new QFormLayout;
    f->addRow(Etikett(this, "Navn:", navn_), navn_);
    f->addRow(Etikett(this, "Adresse:", adresse_), adresse_);
    f->addRow(Etikett(this, "Telefon:", telefon_), telefon_);
    f->addRow(Etikett(this, "Telefax:", telefax_), telefax_);
    f->addRow(Etikett(this, "E-post:", epost_), epost_);
    f->addRow(Etikett(this, "WWW:", www_), www_);
    // Makes a button that runs a member function of the page. The page is also the connection's
    // context object, so Qt drops the connection when the page goes.
    auto knapp = [this](int id, const char* tekst, void (AdressePage::*cm)()) {
        auto* b = new QPushButton(platform::toQt(tekst), this);
        // The number is how SetupWindow finds the address book's button when it enables or
        // disables it.
        tkl::owl::SetControlId(b, id);
        // In a dialog a push button is auto-default from the start, and Enter could then open a
        // file dialog or the address book instead of closing the sheet.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, this, [this, cm] { (this->*cm)(); });
        return b;
    };
    adressebok_ = knapp(kAdressebok, "Adressebok...", &AdressePage::CmAdressebok);
    auto* rad = new QHBoxLayout;
    rad->addWidget(adressebok_);
    rad->addStretch(1);
    rad->addWidget(knapp(kImport, "&Import...", &AdressePage::CmImport));
    rad->addWidget(knapp(kEksport, "&Eksport...", &AdressePage::CmEksport));
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addStretch(1);
    v->addLayout(rad);
}

void AdressePage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    SettFelter(kontakt_);
    // The address book's button works when the book opens now; the folder is read
    // on the GUI thread, there is nothing to wait for.
    bool aapen = false;
    // The book is opened only to see whether it can be and is closed again at the end of the
    // block. CmAdressebok opens its own, so it must still cope with a failure.
    try {
        tkl::AddressBook bok;
        aapen = true;
    } catch (const std::exception&) {
    }
    EnableDlgItem(kAdressebok, aapen);
}

bool AdressePage::Apply() {
    if (!IsSetUp()) return true;
    // Takes the six texts together before the first setter runs, by the same way as the export, so
    // what is applied and what is exported agree.
    const AdmInfo::Kontakt k = GiFelter();
    kontakt_.SettNavn(k.Navn);
    kontakt_.SettAdresse(k.Adresse);
    kontakt_.SettTelefon(k.Telefon);
    kontakt_.SettTelefax(k.Telefax);
    kontakt_.SettEPost(k.EPost);
    kontakt_.SettWWW(k.WWW);
    return StandardPropertyPage::Apply();
}

AdmInfo::Kontakt AdressePage::GiFelter() const {
    AdmInfo::Kontakt k;
    k.Navn = platform::fromQt(navn_->text());
    // Qt's edit returns its lines with LF between them, while the contact keeps CR LF. The
    // multi-line text therefore takes the Lines conversion, and SettFelter its counterpart.
    k.Adresse = platform::fromQtLines(adresse_->toPlainText());
    k.Telefon = platform::fromQt(telefon_->text());
    k.Telefax = platform::fromQt(telefax_->text());
    k.EPost = platform::fromQt(epost_->text());
    k.WWW = platform::fromQt(www_->text());
    return k;
}

// Fills the edits only and leaves kontakt_ alone. An empty text in k empties its field, so nothing
// of the former contact remains among the new values.
void AdressePage::SettFelter(const AdmInfo::Kontakt& k) {
    navn_->setText(platform::toQt(k.Navn));
    adresse_->setPlainText(platform::toQtLines(k.Adresse));
    telefon_->setText(platform::toQt(k.Telefon));
    telefax_->setText(platform::toQt(k.Telefax));
    epost_->setText(platform::toQt(k.EPost));
    www_->setText(platform::toQt(k.WWW));
}

void AdressePage::CmAdressebok() {
    try {
        tkl::AddressBook bok;
        const tkl::AddressBook::Contact c = bok.PickContact(this, tkl::LoadStringA(3411), tkl::LoadStringA(3412));
        AdmInfo::Kontakt k;
        // Prefers the company to the person, as the vCard import prefers ORG to FN: a contact with
        // both gets the company as its name, one without a company the person's.
        k.Navn = c.company.empty() ? c.name : c.company;
        k.Adresse = c.address;
        k.Telefon = c.telephone;
        k.Telefax = c.fax;
        k.EPost = c.email;
        k.WWW = c.homePage;
        SettFelter(k);
    } catch (const tkl::AddressBook::Error& e) {
        // Cancelling the choice arrives as an exception too, but it is no failure: the fields stay
        // and no message is shown.
        if (e.Code() == tkl::AddressBook::Error::kCancelled) return;
        // A folder that cannot be listed is an address book that cannot be opened,
        // not an unknown error: every failure gets the opening message.
        Melding(this, tkl::LoadStringA(3409), tkl::LoadStringA(3410));
    }
}

void AdressePage::CmImport() {
    const std::string tittel = tkl::LoadStringA(3403);
    // Declared outside the try block so that the handler can name the file.
    std::filesystem::path fil;
    try {
        TOpenDlg dlg(this, tittel, {}, tkl::LoadStringA(3405), 0, "vcf");
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
        fil = dlg.FileName();
        // The size limit is tested before the file is opened, so a file that is too large is
        // refused before the card reader starts on it.
        platform::checkInputFile(fil, platform::maxsize::kTextImport);
        // Binary mode hands the card reader the bytes as they stand, with no translation of line
        // ends by the platform.
        std::ifstream inn(fil, std::ios::binary);
        if (!inn) throw std::runtime_error("Filen kan ikke åpnes.");
        // The card is read into a contact of its own. SettFelter is reached only when the whole
        // import has succeeded, which is what the message below promises about the fields.
        AdmInfo::Kontakt k;
        k.ImporterVCard(inn);
        SettFelter(k);
    } catch (const TCustomOpenSaveDialog::XError& e) {
        // An error from the dialog itself is shown with its code, and without the sentence about
        // the address fields.
        Melding(this, std::string(e.what()) + " (Error: " + std::to_string(e.Code()) + ")", tittel);
    } catch (const std::exception& e) {
        Melding(this, tkl::LoadStringA(3406) + "\n" + readerror::InFile(fil, e) + "\n\nAdressefeltene er ikke endret.",
                tittel);
    }
}

namespace {

// A card read back must give every field as it was written: a text the card cannot
// hold (a line break in a name, a ';' in an address) would come in cut or split,
// with no error to say so.
void KontrollerLestInnIgjen(const AdmInfo::Kontakt& skrevet, const AdmInfo::Kontakt& lest) {
    // Pairs the name the user sees with the member to compare; a field added to Kontakt needs a
    // row here, or its loss would go unnoticed. If the address "A;B" comes back in the card as
    // ";;A;B", AdresseFraVCard takes B for the locality and returns two lines, so "Adresse" is
    // reported. The first field that differs ends the check.
    const std::pair<const char*, std::string AdmInfo::Kontakt::*> felter[] = {
        {"Navn", &AdmInfo::Kontakt::Navn},       {"Adresse", &AdmInfo::Kontakt::Adresse},
        {"Telefon", &AdmInfo::Kontakt::Telefon}, {"Telefax", &AdmInfo::Kontakt::Telefax},
        {"E-post", &AdmInfo::Kontakt::EPost},    {"WWW", &AdmInfo::Kontakt::WWW}};
    for (const auto& [navn, felt] : felter)
        if (skrevet.*felt != lest.*felt)
            throw std::runtime_error(std::string("Feltet \"") + navn + "\" ville blitt lest inn igjen som \"" +
                                     lest.*felt + "\", ikke som det st\xE5r.");
}

}  // namespace

void AdressePage::CmEksport() {
    const std::string tittel = tkl::LoadStringA(3404);
    try {
        TSaveDlg dlg(this, tittel, {}, tkl::LoadStringA(3405), 0, "vcf");
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
        // The card is made in memory, so an error while it is being built comes before any file is
        // written.
        std::ostringstream kort;
        // One snapshot serves both the writing and the comparison. The reader below holds a
        // reference to it, which is valid because it is used within this block.
        const AdmInfo::Kontakt felter = GiFelter();
        felter.EksporterVCard(kort);
        // Written aside, read back as the import reads a card, and renamed: a failure,
        // a card the import would refuse, or one it would read as other texts than
        // were written, leaves the old file whole.
        try {
            platform::writeFileReadBack(dlg.FileName(), kort.str(),
                                        readback::Reader("Kontakten", [&felter](const std::filesystem::path& fil) {
                                            // The same size limit, binary mode and import as in
                                            // CmImport, so a card that passes here is one the
                                            // import accepts.
                                            platform::checkInputFile(fil, platform::maxsize::kTextImport);
                                            std::ifstream inn(fil, std::ios::binary);
                                            AdmInfo::Kontakt k;
                                            k.ImporterVCard(inn);
                                            KontrollerLestInnIgjen(felter, k);
                                        }));
        } catch (const std::system_error& e) {
            // std::system_error is a std::runtime_error, and the outer handler would show its bare
            // text. It is turned into a message with the file and the cause here, before it gets
            // that far.
            throw std::runtime_error(platform::fromUtf8(dlg.FileName().string()) + ": " + tkl::ErrorCause(e) + ".");
        } catch (const PSL::XWriteRefused& e) {
            // Adds to the refusal the words that the existing file is unchanged.
            throw std::runtime_error(std::string(e.what()) + "\n" + readback::UnchangedFile(dlg.FileName()));
        }
    } catch (const TCustomOpenSaveDialog::XError& e) {
        Melding(this, std::string(e.what()) + " (Error: " + std::to_string(e.Code()) + ")", tittel);
    } catch (const std::runtime_error& e) {
        Melding(this, tkl::LoadStringA(3407) + "\n" + e.what(), tittel);
    }
}

// ---------------------------------------------------------------- the sheet

std::unique_ptr<StandardPropertySheet> OpprettAdmInfoDialog(QWidget* parent, AdmInfo& info,
                                                            const AdmInfoTekstarter& arter) {
    // The two page titles are loaded at the first call and kept for later ones.
    static const std::string oppdragsgiver = tkl::LoadStringA(3400);
    static const std::string konsulent = tkl::LoadStringA(3401);
    // Turns a missing function into "no kind", which AdressePage takes to mean its default,
    // instead of calling an empty std::function.
    const auto navneart = [&arter](AdmInfoTekst tekst) -> std::optional<tkl::owl::TextKind> {
        if (!arter) return std::nullopt;
        return arter(tekst);
    };
    auto ark = StandardPropertySheet::Opprett(parent, 3402, true);
    // The pages keep references into info but use arter only while they are being constructed, so
    // the default argument's temporary lives long enough.
    ark->AddPage(new GenereltPage(ark.get(), info, arter));
    ark->AddPage(new AdressePage(ark.get(), info.Oppdragsgiver, oppdragsgiver, navneart(AdmInfoTekst::kOppdragsgiver)));
    ark->AddPage(new AdressePage(ark.get(), info.Konsulent, konsulent, navneart(AdmInfoTekst::kKonsulent)));
    return ark;
}
