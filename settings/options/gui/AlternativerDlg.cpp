/*
 * Builds the options sheet with four pages, for general behaviour, map standard, number precision
 * and reports, all bound to one ApplicationOptions object. A page creates its controls in the
 * constructor, fills them from the getters in SetupWindow and writes them back through the setters
 * in Apply, which returns false after a message when a value is refused or a setter throws. Edits
 * live in the controls until Apply. The report page also queues style sheets to add and remove in
 * two maps and touches the style folder only in Apply, while its button for deleting temporary
 * files acts at once.
 */
#include "settings/options/gui/AlternativerDlg.h"
#include "core/gui/NumberFieldKinds.h"
#include "settings/file/Innstillinger.h"

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/TextFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace AlternativerDlg {

namespace {

// Strings of the sheet.
constexpr int kTittel = 8000;
// One text split at "|" by Del. The order of its entries matters: entry i of the list is stored as
// Enter mode i + 1, so the first must be the text for mode 1.
constexpr int kEnterValg = 8001;
constexpr int kStilarkFilter = 8002;
constexpr int kVelgStilark = 8003;
constexpr int kKopieringFeilet = 8004;
constexpr int kStilarkFeilTittel = 8005;
constexpr int kFjerningFeilet = 8006;
constexpr int kFjernTips = 8007;
constexpr int kProgramFilter = 8010;
constexpr int kVelgProgramTittel = 8011;
// This text and the two below are boost::format patterns that get two arguments, a file count and
// a size in kilobytes. With boost's default settings a pattern with another number of arguments
// throws.
constexpr int kSlettTips = 8012;
constexpr int kSlettet = 8013;
constexpr int kIkkeSlettet = 8014;
constexpr int kLaast = 8015;
constexpr int kSlettingTittel = 8016;
constexpr int kUgyldigHjemmeside = 8017;
// The text behind this id is compared with style names, so it must equal the file name, without
// extension, of the style sheet that may not be removed.
constexpr int kStandardstil = 653;
// The position in this array is the stored report format, and FormatRegel tests for index 2 as
// HTML. Reordering the ids would change the meaning of saved settings.
constexpr int kFormatTekster[] = {2662, 2663, 2664};

QString T(std::string_view tekst) { return platform::toQt(tekst); }
QString S(int id) { return platform::toQt(tkl::LoadStringA(id)); }

// Hands the widget back with its own type, so that a member can be created, given its id and
// stored in one expression of an initializer list.
template <class W>
W* Kontroll(W* w, int id) {
    tkl::owl::SetControlId(w, id);
    return w;
}

// The entries of a "a|b|c" text.
std::vector<std::string> Del(const std::string& tekst) {
    // Empty parts are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty entry,
    // so the result holds at least one element.
    std::vector<std::string> deler;
    std::size_t start = 0;
    for (;;) {
        const std::size_t i = tekst.find('|', start);
        deler.push_back(tekst.substr(start, i == std::string::npos ? std::string::npos : i - start));
        if (i == std::string::npos) break;
        start = i + 1;
    }
    return deler;
}

// Kilobytes as the messages count them.
unsigned long long KB(std::uintmax_t bytes) { return (bytes + 512) / 1024; }

// The style name of a file: its name without the extension, as program text.
std::string Stilnavn(const fs::path& fil) { return platform::fromUtf8(fil.stem().string()); }

// Only the last extension counts, in any case: "Blue.CSS" passes and "blue.css.bak" does not. A
// file named just ".css" has no extension to the filesystem library and is left out, so no style
// gets an empty name from it.
bool ErCss(const fs::path& fil) {
    std::string ext = fil.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".css";
}

// The file a new style sheet of that name gets.
fs::path StilFil(const fs::path& mappe, const std::string& navn) {
    // The extension is appended to the text rather than set with replace_extension, which would
    // turn the style "Blue.v2" into "Blue.css". This way Stilnavn gives the same name back.
    return mappe / fs::path(platform::toUtf8(navn) + ".css");
}

// The installed file of a style name, whatever the case of its extension; empty
// when none is installed.
fs::path InstallertStil(const fs::path& mappe, const std::string& navn) {
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop then
    // ends and the style counts as not installed. FyllStilliste walks the folder in the same way.
    std::error_code ec;
    for (fs::directory_iterator it(mappe, ec), slutt; !ec && it != slutt; it.increment(ec))
        if (ErCss(it->path()) && Stilnavn(it->path()) == navn) return it->path();
    return {};
}

// Copies `kilde` into `maal` without ever replacing an existing file and without
// leaving half a file: the copy is made under a temporary name in the target's
// folder and renamed only when nothing is at the target.
void KopierNy(const fs::path& kilde, const fs::path& maal) {
    // The temporary file lies in the target's folder so that the rename stays within one file
    // system. Its name may already exist on disk, hence overwrite_existing for this copy only.
    // Calling release last means that a throw from the copy or the rename leaves the temporary
    // name still owned by tmp.
    platform::TemporaryFile tmp("stilark", ".tmp", maal.parent_path());
    fs::copy_file(kilde, tmp.path(), fs::copy_options::overwrite_existing);
    platform::renameNoReplace(tmp.path(), maal);
    tmp.release();
}

bool ErProgram(const fs::path& fil) {
    // Directories usually carry the execute permission too, so the test for a regular file is
    // needed as well. stat follows symbolic links, so a link to a program is accepted.
    struct stat st {};
    return ::stat(fil.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(fil.c_str(), X_OK) == 0;
}

// The program picker: any executable file, whatever its name.
class ProgramDlg : public TOpenDlg {
public:
    ProgramDlg(QWidget* parent, const fs::path& start)
        : TOpenDlg(parent, tkl::LoadStringA(kVelgProgramTittel), start, tkl::LoadStringA(kProgramFilter), 0, {},
                   fs::path("/usr/bin")) {}

protected:
    // AllDirs keeps folders visible whatever the name filter says, so the user can still move
    // around, while Executable hides files that cannot be run.
    void SetupDialog() override {
        if (QFileDialog* d = Dialog())
            d->setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
    }
    // Checks the chosen file again, since a typed name does not have to come from the filtered
    // list. An empty selection is refused too.
    bool FileOk() override {
        if (!Dialog()) return true;
        const QStringList valgt = Dialog()->selectedFiles();
        return !valgt.isEmpty() && ErProgram(platform::fromQtPath(valgt.front()));
    }
};

}  // namespace

// Shared by the Apply methods of the pages: shows the text of the exception as a warning under the
// title of the sheet, with `eier` as the owner of the box.
void VisFeil(QWidget* eier, const std::exception& feil) {
    platform::MessageBox(feil.what(), tkl::LoadStringA(kTittel), platform::MB_OK | platform::MB_ICONWARNING, eier);
}

// ---------------------------------------------------------------------------------
// General page

GenereltPage::GenereltPage(StandardPropertySheet* sheet, ApplicationOptions& app)
    : StandardPropertyPage(sheet, kRessurs, "Generelt"),
      app_(app),
      enter_(Kontroll(new QCheckBox(T("&Flytt markør etter Enter i tabellvindu:"), this), kEnterValgt)),
      enterListe_(Kontroll(new QComboBox(this), kEnterListe)),
      hjemmeside_(Kontroll(new QLineEdit(this), kHjemmeside)) {
    auto* layout = new QVBoxLayout(this);
    auto* rad = new QHBoxLayout;
    rad->addWidget(enter_);
    rad->addWidget(enterListe_, 1);
    layout->addLayout(rad);
    // Makes one check box and records it with its getter and setter, so SetupWindow and Apply can
    // loop over flagg_ instead of naming every option. A new yes/no option needs just one more
    // call here; the order of the calls is the order on the page.
    const auto boks = [&](int id, const char* tekst, bool (ApplicationOptions::*gi)() const,
                          void (ApplicationOptions::*sett)(bool)) {
        auto* b = Kontroll(new QCheckBox(T(tekst), this), id);
        layout->addWidget(b);
        flagg_.push_back({b, gi, sett});
    };
    using A = ApplicationOptions;
    boks(kSynkroniser, "&Synkroniser vinduer.", &A::GiVinduSynkronisering, &A::SettVinduSynkronisering);
    boks(kBakgrunn, "&Beregn i bakgrunnen.", &A::GiBakgrunnsberegning, &A::SettBakgrunnsberegning);
    boks(kAnimasjon, "A&nimer rulling og zoom i grafiske vinduer.", &A::GiAnimasjon, &A::SettAnimasjon);
    boks(kBackup, "Skriv back&up av åpnet parsellfil før overskriving.", &A::GiBackup, &A::SettBackup);
    boks(kKompresjon, "Bruk &kompresjon ved lagring av parsellfiler.", &A::GiKompresjon, &A::SettKompresjon);
    boks(kAdmInfo, "Åpne &adm. info. automatisk ved oppretting av parsell.", &A::GiAutoAdmInfo,
         &A::SettAutoAdmInfo);
    boks(kAdvarsel, "&Vis advarsel ved innlegging av variasjoner i normalprofil.",
         &A::GiAdvarselNormalprofilVariasjon, &A::SettAdvarselNormalprofilVariasjon);
    boks(kVisAlternativer, "V&is alltid dialogboks \"Alternativer\" ved import og eksport.",
         &A::GiVisAlternativerVedImportOgEksport, &A::SettVisAlternativerVedImportOgEksport);
    boks(kTilpass, "&Tilpass vindusarrangement automatisk.", &A::GiTilpassArrangement,
         &A::SettTilpassArrangement);
    layout->addStretch(1);
    auto* etikett = new QLabel(T("Kun&destøtte, &nettadresse (URL)"), this);
    etikett->setBuddy(hjemmeside_);
    layout->addWidget(etikett);
    layout->addWidget(hjemmeside_);
    enterListe_->setEditable(false);
    // Uses clicked, which setChecked does not emit. Loading the stored mode in SetupWindow
    // therefore does not run EnterKlikket, which would put the list on its first entry.
    QObject::connect(enter_, &QCheckBox::clicked, this, [this] { EnterKlikket(); });
}

void GenereltPage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    enterListe_->clear();
    for (const std::string& valg : Del(tkl::LoadStringA(kEnterValg))) enterListe_->addItem(T(valg));
    const int mode = app_.GiEnterMode();
    enter_->setChecked(mode != 0);
    // The stored mode counts from 1 and the list from 0: mode 2 selects entry 1. Mode 0, or a mode
    // beyond the list, selects nothing.
    enterListe_->setCurrentIndex(mode >= 1 && mode <= enterListe_->count() ? mode - 1 : -1);
    enterListe_->setEnabled(enter_->isChecked());
    for (const Flagg& f : flagg_) f.boks->setChecked((app_.*f.gi)());
    hjemmeside_->setText(T(app_.GiHjemmeside()));
}

// Ticking the box starts at the first entry; an earlier choice is not remembered. Clearing it
// empties the selection, and Apply relies on that to leave the stored mode at 0.
void GenereltPage::EnterKlikket() {
    enterListe_->setEnabled(enter_->isChecked());
    enterListe_->setCurrentIndex(enter_->isChecked() ? 0 : -1);
}

bool GenereltPage::GyldigHjemmeside(const std::string& adresse) {
    std::string a;
    for (char c : adresse) a += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* skjema : {"http://", "https://"}) {
        const std::string s = skjema;
        if (a.size() > s.size() && a.compare(0, s.size(), s) == 0 &&
            a.find_first_of(" \t\r\n\"<>") == std::string::npos)
            return true;
    }
    return false;
}

bool GenereltPage::Apply() {
    // Refused before anything is stored, so the page applies whole or not at all.
    const std::string adresse = platform::fromQt(hjemmeside_->text().trimmed());
    if (!GyldigHjemmeside(adresse)) {
        platform::MessageBox(tkl::LoadStringA(kUgyldigHjemmeside), tkl::LoadStringA(kTittel),
                             platform::MB_OK | platform::MB_ICONWARNING, this);
        hjemmeside_->setFocus();
        hjemmeside_->selectAll();
        return false;
    }
    try {
        // With the box cleared the list has no selection, so only 0 is stored. With the box ticked
        // and the third entry chosen, 2 + 1 = 3 is stored. A ticked box without a selection, as
        // after loading a mode beyond the list, stores nothing and the old value stays.
        if (!enter_->isChecked()) app_.SettEnterMode(0);
        if (enterListe_->currentIndex() >= 0) app_.SettEnterMode(enterListe_->currentIndex() + 1);
        for (const Flagg& f : flagg_) (app_.*f.sett)(f.boks->isChecked());
        app_.SettHjemmeside(adresse);
    } catch (const std::exception& e) {
        VisFeil(this, e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Map page

namespace {
using innstilling::kSosiVersjoner;
}

KartPage::KartPage(StandardPropertySheet* sheet, ApplicationOptions& app)
    : StandardPropertyPage(sheet, kRessurs, "Kart"), app_(app), sosi_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(T("&SOSI-standard"), this);
    auto* g = new QVBoxLayout(gruppe);
    // Runs parallel to kSosiVersjoner: button i gets control id ider[i], the label of version i
    // and the group id i. SetupWindow and Apply use that group id as the index into the versions.
    const int ider[] = {kSosi34, kSosi40, kSosi41};
    for (int i = 0; i < 3; ++i) {
        auto* knapp = Kontroll(new QRadioButton(T(std::string("SOSI ") + kSosiVersjoner[i]), gruppe), ider[i]);
        sosi_->addButton(knapp, i);
        g->addWidget(knapp);
    }
    layout->addWidget(gruppe);
    auto* tekst = new QLabel(T("Angitt standard blir brukt for oversetting mellom temakode og objekttype når det "
                               "ellers ikke er gitt hvilken standard som benyttes, f.eks. i tegnealternativer for "
                               "kart.\n\nSe Hjelp for mer informasjon."),
                             this);
    tekst->setWordWrap(true);
    layout->addWidget(tekst);
    layout->addStretch(1);
}

void KartPage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    const std::string versjon = app_.GiSosiVersjon();
    // A stored text that is none of the three checks no button.
    sosi_->setExclusive(false);
    for (int i = 0; i < 3; ++i) sosi_->button(i)->setChecked(versjon == kSosiVersjoner[i]);
    sosi_->setExclusive(true);
}

bool KartPage::Apply() {
    const int valgt = sosi_->checkedId();
    // checkedId is -1 when no button is checked. The page then applies without storing, which
    // keeps a version text that none of the buttons stands for.
    if (valgt < 0) return true;
    try {
        app_.SettSosiVersjon(kSosiVersjoner[valgt]);
    } catch (const std::exception& e) {
        VisFeil(this, e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Precision page

namespace {

// Ties a quantity kind, the key used with TallFormatForvalter, to the control id and label of its
// field. The ids do not follow the order of the kinds, so they have to be looked up in the table
// below rather than computed.
struct Presisjon {
    unsigned kind;
    int kontroll;
    const char* etikett;
};

// Left column first, then the right one.
constexpr Presisjon kPresisjoner[] = {
    {0, 140, "Avstand:"},      {1, 141, "Dybde:"},          {2, 143, "Helling:"},
    {3, 133, "Høyde:"},        {4, 136, "Klotoidepar.:"},   {5, 146, "Koordinat:"},
    {6, 144, "Mengde:"},       {7, 132, "Profilnummer:"},   {8, 138, "Promille:"},
    {9, 134, "Radius, hor.:"}, {10, 135, "Radius, vert.:"}, {11, 139, "Stigning:"},
    {12, 142, "Tverrfall:"},   {13, 145, "Tykkelse:"},
};

}  // namespace

namespace {

using innstilling::kFlestDesimaler;

// The one refusal of the decimals field, quoting what was typed.
std::string DesimalerAvvist(const std::string& skrevet) {
    return "Antallet desimaler " + skrevet + " er utenfor det programmet kan vise (antall desimaler fra 0 til " +
           std::to_string(kFlestDesimaler) + ").";
}

// A count of decimals, from none to the most the program shows: one range, said in
// the same words for every value outside it (a count beyond any field, a negative
// one, one more than the program shows, a part of one), so that more than it shows
// is refused in words, not cut to what it shows when the page is applied.
tkl::owl::TFloatEdit::Kind DesimalerKind() {
    tkl::owl::TFloatEdit::Kind kind;
    kind.name = "antallet desimaler";
    kind.whole = true;
    // No ends for the field's length: a text longer than "4" ("1000000", "-1") is a
    // count outside the range, refused by the words below rather than as too long.
    kind.refusal = [](double verdi, const std::string& skrevet) -> std::optional<std::string> {
        // No value returned means accepted. The comparison with floor refuses parts of a decimal:
        // 2.5 has floor 2 and is turned down. A NaN fails the comparisons and is refused as well.
        if (verdi >= 0 && verdi <= kFlestDesimaler && verdi == std::floor(verdi)) return std::nullopt;
        return DesimalerAvvist(skrevet);
    };
    return kind;
}

}  // namespace

// Looks up the control id of a kind, for example 134 for kind 9. A kind outside the table gives 0.
int PresisjonPage::KontrollFor(unsigned kind) {
    for (const Presisjon& p : kPresisjoner)
        if (p.kind == kind) return p.kontroll;
    return 0;
}

PresisjonPage::PresisjonPage(StandardPropertySheet* sheet, ApplicationOptions& app)
    : StandardPropertyPage(sheet, kRessurs, "Presisjon"), app_(app) {
    auto* layout = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(T("&Presentasjon (desimaler)"), this);
    auto* grid = new QGridLayout(gruppe);
    int i = 0;
    for (const Presisjon& p : kPresisjoner) {
        auto* edit = new tkl::owl::TFloatSpinEdit(gruppe, p.kontroll, 1, 0, 1, 0);
        edit->SetKind(DesimalerKind());
        auto* etikett = new QLabel(T(p.etikett), gruppe);
        etikett->setBuddy(edit);
        // Seven rows to a column pair: entries 0 to 6 use grid columns 0 and 1, the rest columns 3
        // and 4, with column 2 as the gap. Entry 9 lands in row 9 % 7 = 2, column 3. Another
        // number of rows must be changed in both expressions.
        const int kolonne = i < 7 ? 0 : 3;
        const int rad = i % 7;
        grid->addWidget(etikett, rad, kolonne);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 28);
        grid->addWidget(edit, rad, kolonne + 1, Qt::AlignLeft);
        // SetupWindow and Apply go through this map, so a field reaches its number format by kind
        // and not by its place on the page.
        desimaler_[p.kind] = edit;
        ++i;
    }
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    layout->addWidget(gruppe);
    // The drawing unit is part of the page but not for the user to change: applying
    // stores the value that was loaded.
    tegning_ = new QGroupBox(T("&Tegning"), this);
    auto* t = new QVBoxLayout(tegning_);
    lometric_ = Kontroll(new QRadioButton(T("1/10 mm (MM_LOMETRIC)"), tegning_), kLometric);
    himetric_ = Kontroll(new QRadioButton(T("1/100 mm (MM_HIMETRIC)"), tegning_), kHimetric);
    t->addWidget(lometric_);
    t->addWidget(himetric_);
    layout->addWidget(tegning_);
    tegning_->hide();
    layout->addStretch(1);
}

void PresisjonPage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    TallFormatForvalter& formater = app_.GiTallformater();
    for (auto& [kind, edit] : desimaler_) {
        edit->SetRange(0, kFlestDesimaler, 1);
        edit->SetValue(formater.GiTallFormat(kind)->Desimaler);
    }
    const int mode = app_.GiMapMode();
    // Any other stored mode checks neither button here, and Apply stores a mode only for a checked
    // button.
    lometric_->setChecked(mode == 2);
    himetric_->setChecked(mode == 3);
}

bool PresisjonPage::Apply() {
    try {
        TallFormatForvalter& formater = app_.GiTallformater();
        for (auto& [kind, edit] : desimaler_) {
            const double verdi = edit->GetValue();
            // Turns the field's floating value into a whole count within 0 to kFlestDesimaler. A
            // value that is not finite becomes 0, since rounding it to an integer has no defined
            // result.
            const int desimaler =
                std::isfinite(verdi) ? static_cast<int>(std::clamp(std::lround(verdi), 0L, long{kFlestDesimaler})) : 0;
            // Works on a copy of the current format and changes only the decimals, so the other
            // settings of that quantity kind are written back as they were.
            TallFormat format = *formater.GiTallFormat(kind);
            format.Desimaler = desimaler;
            formater.SettTallFormat(kind, format);
        }
        if (lometric_->isChecked()) app_.SettMapMode(2);
        else if (himetric_->isChecked()) app_.SettMapMode(3);
    } catch (const std::exception& e) {
        VisFeil(this, e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Report page

std::string RapportPage::Standardstil() { return tkl::LoadStringA(kStandardstil); }

RapportPage::RapportPage(StandardPropertySheet* sheet, ApplicationOptions& app)
    : StandardPropertyPage(sheet, kRessurs, "Rapport"),
      app_(app),
      format_(Kontroll(new QComboBox(this), kFormat)),
      stilEtikett_(Kontroll(new QLabel(T("&Stil (for HTML)"), this), kStilEtikett)),
      stil_(Kontroll(new QComboBox(this), kStil)),
      tilfoey_Knapp_(Kontroll(new QPushButton(T("&Tilføy stilark..."), this), kTilfoey)),
      fjernKnapp_(Kontroll(new QPushButton(T("X"), this), kFjern)),
      standardProgram_(
          Kontroll(new QRadioButton(T("Standard program assosiert med formatet (filtypen)"), this), kStandardProgram)),
      egetProgram_(Kontroll(new QRadioButton(T("Bruk følgende program:"), this), kEgetProgram)),
      program_(Kontroll(new QLineEdit(this), kProgram)),
      velgProgram_(Kontroll(new QPushButton(T("..."), this), kVelgProgram)),
      sletting_(Kontroll(new QCheckBox(T("Slett &midlertidige rapportfiler ved avslutning."), this), kSletting)),
      slettNaa_(Kontroll(new QPushButton(T("Slett &nå"), this), kSlettNaa)) {
    // A program's path: what the system takes, refused in words past it. The settings
    // keep it byte for byte, so it holds a name in any script.
    {
        tkl::owl::SetTextKind(program_, tkl::owl::PathKind());
        // The radio button above names it: a refusal says which field.
        program_->setAccessibleName(T("Bruk følgende program"));
    }
    // Push buttons in a dialog are auto-default in Qt, so one with the focus would answer Enter.
    // Turning it off keeps Enter in this page from opening a file dialog or removing a style by
    // accident.
    for (QPushButton* b : {tilfoey_Knapp_, fjernKnapp_, velgProgram_, slettNaa_}) b->setAutoDefault(false);
    fjernKnapp_->setMaximumWidth(fjernKnapp_->fontMetrics().horizontalAdvance(QStringLiteral("XXXX")) + 12);
    velgProgram_->setMaximumWidth(fjernKnapp_->maximumWidth());

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* formatEtikett = new QLabel(T("&Format"), this);
    formatEtikett->setBuddy(format_);
    stilEtikett_->setBuddy(stil_);
    grid->addWidget(formatEtikett, 0, 0);
    grid->addWidget(format_, 0, 1);
    grid->addWidget(stilEtikett_, 1, 0);
    grid->addWidget(stil_, 1, 1);
    auto* knapper = new QHBoxLayout;
    knapper->addWidget(tilfoey_Knapp_);
    knapper->addWidget(fjernKnapp_);
    grid->addLayout(knapper, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* gruppe = new QGroupBox(T("&Program for fremvisning/redigering"), this);
    auto* g = new QGridLayout(gruppe);
    standardProgram_->setParent(gruppe);
    egetProgram_->setParent(gruppe);
    program_->setParent(gruppe);
    velgProgram_->setParent(gruppe);
    g->addWidget(standardProgram_, 0, 0, 1, 2);
    g->addWidget(egetProgram_, 1, 0, 1, 2);
    g->addWidget(program_, 2, 0);
    g->addWidget(velgProgram_, 2, 1);
    layout->addWidget(gruppe);
    layout->addStretch(1);
    auto* bunn = new QHBoxLayout;
    bunn->addWidget(sletting_, 1);
    bunn->addWidget(slettNaa_);
    layout->addLayout(bunn);

    // Both lists lead to the same rule, because the remove button depends on the format and on the
    // style chosen. These signals also fire when code changes the index, so FormatRegel must cope
    // with a list that is still being filled.
    QObject::connect(format_, &QComboBox::currentIndexChanged, this, [this](int) { FormatRegel(); });
    QObject::connect(stil_, &QComboBox::currentIndexChanged, this, [this](int) { FormatRegel(); });
    QObject::connect(standardProgram_, &QRadioButton::clicked, this, [this] { ProgramRegel(); });
    QObject::connect(egetProgram_, &QRadioButton::clicked, this, [this] { ProgramRegel(); });
    QObject::connect(velgProgram_, &QPushButton::clicked, this, [this] { CmVelgProgram(); });
    QObject::connect(tilfoey_Knapp_, &QPushButton::clicked, this, [this] { CmTilfoey(); });
    QObject::connect(fjernKnapp_, &QPushButton::clicked, this, [this] { CmFjern(); });
    QObject::connect(slettNaa_, &QPushButton::clicked, this, [this] { CmSlettNaa(); });
}

void RapportPage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    format_->clear();
    for (int id : kFormatTekster) format_->addItem(S(id));
    FyllStilliste();
    // An empty stored path stands for the desktop's own choice of program, so the radio buttons
    // are derived from the path and need no setting of their own.
    const bool eget = !app_.GiTekstbehandler().empty();
    standardProgram_->setChecked(!eget);
    egetProgram_->setChecked(eget);
    OppdaterSlettNaa();
    fjernKnapp_->setToolTip(S(kFjernTips));
    const int format = app_.GiRapportFormat();
    // A format outside the list leaves nothing selected; Apply then skips the setter and the
    // stored value survives. The same holds for a stored style that findText does not find, as it
    // returns -1.
    format_->setCurrentIndex(format >= 0 && format < format_->count() ? format : -1);
    stil_->setCurrentIndex(stil_->findText(T(app_.GiRapportStil()), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    program_->setText(platform::toQtPath(app_.GiTekstbehandler()));
    sletting_->setChecked(app_.GiRapportSletting());
    // Both rules are run by hand at the end: setCurrentIndex emits nothing when the index stays
    // the same, and setChecked never emits clicked, so the enabled states could otherwise be left
    // from before the loading.
    FormatRegel();
    ProgramRegel();
}

// Inserts before the first entry that does not sort ahead of the new name: "Blue" goes to index 1
// in a list of "alfa" and "Standard". It does not look for duplicates, so LeggTilStilark searches
// the list before calling it.
void RapportPage::SettInnStil(const std::string& navn) {
    const QString tekst = T(navn);
    // The list keeps its entries in alphabetical order, whatever their case.
    int i = 0;
    while (i < stil_->count() && QString::compare(stil_->itemText(i), tekst, Qt::CaseInsensitive) < 0) ++i;
    stil_->insertItem(i, tekst);
}

// Rebuilds the list from the folder and drops additions and removals not yet applied, since the
// list no longer shows them. Callers must choose a style and run FormatRegel afterwards, because
// the signals of the list are blocked until this returns.
void RapportPage::FyllStilliste() {
    tilfoey_.clear();
    fjern_.clear();
    const QSignalBlocker blokk(stil_);
    stil_->clear();
    std::error_code ec;
    const fs::path mappe = app_.StyleSheetFolder();
    for (fs::directory_iterator it(mappe, ec), slutt; !ec && it != slutt; it.increment(ec))
        if (ErCss(it->path())) SettInnStil(Stilnavn(it->path()));
}

// Style choices matter only for HTML, format index 2. Requiring more than one entry for removal
// means that the button cannot empty the list.
void RapportPage::FormatRegel() {
    const bool html = format_->currentIndex() == 2;
    stil_->setEnabled(html);
    stilEtikett_->setEnabled(html);
    tilfoey_Knapp_->setEnabled(html);
    // The sheet the program ships stays: the report needs one to fall back on.
    const bool standard = platform::fromQt(stil_->currentText()) == Standardstil();
    fjernKnapp_->setEnabled(html && stil_->count() > 1 && !standard);
}

// Going back to the associated program clears the path at once, so choosing the other button again
// starts with an empty field.
void RapportPage::ProgramRegel() {
    const bool eget = egetProgram_->isChecked();
    program_->setEnabled(eget);
    velgProgram_->setEnabled(eget);
    if (!eget) program_->clear();
}

void RapportPage::CmVelgProgram() {
    ProgramDlg dlg(this, platform::fromQtPath(program_->text()));
    if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
    program_->setText(platform::toQtPath(dlg.FileName()));
}

void RapportPage::CmTilfoey() {
    // A style sheet of the user's own lies where the user works: the dialog starts
    // where every file dialog without a folder of its own starts.
    TOpenDlg dlg(this, tkl::LoadStringA(kVelgStilark), {}, tkl::LoadStringA(kStilarkFilter), 0, "css");
    if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
    LeggTilStilark(dlg.FileName());
}

// Queues the file under its style name; nothing is copied before Apply, so the source must still
// exist then. Choosing a second file of the same name replaces the first in the queue. An
// installed style of that name is queued for removal too, because KopierNy refuses to write over
// an existing file.
void RapportPage::LeggTilStilark(const fs::path& fil) {
    const std::string navn = Stilnavn(fil);
    if (navn.empty()) return;
    tilfoey_[navn] = fil;
    const fs::path installert = InstallertStil(app_.StyleSheetFolder(), navn);
    if (!installert.empty()) fjern_[navn] = installert;
    // The two flags together ask for the whole text with case respected, so "blue" and "Blue" are
    // separate styles.
    int i = stil_->findText(T(navn), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i < 0) {
        SettInnStil(navn);
        i = stil_->findText(T(navn), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    }
    stil_->setCurrentIndex(i);
    FormatRegel();
}

// An installed style is queued for deletion, and a pending addition of the same name is dropped. A
// style that was added but never applied thus disappears without any file being touched. The name
// check repeats the rule of the button, so the shipped style is kept even if this is called
// another way.
void RapportPage::CmFjern() {
    const std::string navn = platform::fromQt(stil_->currentText());
    if (navn.empty() || navn == Standardstil()) return;
    const fs::path installert = InstallertStil(app_.StyleSheetFolder(), navn);
    if (!installert.empty()) fjern_[navn] = installert;
    tilfoey_.erase(navn);
    const int i = stil_->currentIndex();
    stil_->removeItem(i);
    // Selects the entry that moved into the gap, or the new last one: removing index 2 of three
    // entries gives min(2, 1) = 1.
    stil_->setCurrentIndex(std::min(i, stil_->count() - 1));
    FormatRegel();
}

void RapportPage::OppdaterSlettNaa() {
    const auto [antall, bytes] = app_.TellMidlertidigeFiler();
    if (antall == 0) {
        // Focus and the default mark are moved away before the button is disabled, so that Enter
        // falls to OK rather than to a button that cannot be pressed.
        slettNaa_->setToolTip({});
        if (slettNaa_->hasFocus()) focusNextChild();
        if (Sheet())
            if (QPushButton* ok = Sheet()->Button(StandardDialog::IDOK)) ok->setDefault(true);
        slettNaa_->setEnabled(false);
        return;
    }
    slettNaa_->setEnabled(true);
    slettNaa_->setToolTip(T((boost::format(tkl::LoadStringA(kSlettTips)) % antall % KB(bytes)).str()));
}

void RapportPage::CmSlettNaa() {
    // Deletion reports no result, so the outcome is worked out from counts taken before and after:
    // 5 files before and 2 left means 3 deleted. The counts are unsigned, so a larger number
    // afterwards is shown as 0 instead of wrapping round.
    const auto [foerAntall, foerBytes] = app_.TellMidlertidigeFiler();
    app_.SlettMidlertidigeFiler();
    const auto [antallIgjen, bytesIgjen] = app_.TellMidlertidigeFiler();
    const std::size_t slettet = foerAntall > antallIgjen ? foerAntall - antallIgjen : 0;
    const std::uintmax_t bytes = foerBytes > bytesIgjen ? foerBytes - bytesIgjen : 0;
    std::string tekst = (boost::format(tkl::LoadStringA(kSlettet)) % slettet % KB(bytes)).str();
    if (antallIgjen > 0) {
        tekst += "\n" + (boost::format(tkl::LoadStringA(kIkkeSlettet)) % antallIgjen % KB(bytesIgjen)).str();
        tekst += "\n" + tkl::LoadStringA(kLaast);
    }
    platform::MessageBox(tekst, tkl::LoadStringA(kSlettingTittel), platform::MB_OK | platform::MB_ICONINFORMATION,
                         this);
    OppdaterSlettNaa();
}

bool RapportPage::Apply() {
    const fs::path mappe = app_.StyleSheetFolder();
    const std::string feilTittel = tkl::LoadStringA(kStilarkFeilTittel);
    // Removals must run before the copies, since a replaced style has its old file in the way
    // until then. A file that is already gone sets no error. A failure is shown and the loop goes
    // on with the next file.
    for (const auto& [navn, fil] : fjern_) {
        std::error_code ec;
        fs::remove(fil, ec);
        if (ec)
            platform::MessageBox(tkl::LoadStringA(kFjerningFeilet) + "\n\n" + tkl::ErrorCause(ec),
                                 feilTittel, platform::MB_OK | platform::MB_ICONWARNING, this);
    }
    bool kopiFeilet = false;
    for (const auto& [navn, fil] : tilfoey_) {
        try {
            // Each copy has its own try block, so one failure does not stop the others.
            // system_error is caught first because it carries an error code to explain the cause;
            // filesystem errors from the standard library belong to it.
            KopierNy(fil, StilFil(mappe, navn));
        } catch (const std::system_error& e) {
            platform::MessageBox(tkl::LoadStringA(kKopieringFeilet) + "\n\n" + tkl::ErrorCause(e.code()),
                                 feilTittel, platform::MB_OK | platform::MB_ICONWARNING, this);
            kopiFeilet = true;
        } catch (const std::exception& e) {
            platform::MessageBox(tkl::LoadStringA(kKopieringFeilet) + "\n\n" + e.what(), feilTittel,
                                 platform::MB_OK | platform::MB_ICONWARNING, this);
            kopiFeilet = true;
        }
    }
    // The queues are emptied whether or not the work succeeded, so a later Apply does not repeat
    // the same removals and copies.
    fjern_.clear();
    tilfoey_.clear();
    // Read before the list may be rebuilt below, as FyllStilliste loses the selection. Clearing it
    // when the style is not in the rebuilt list makes the setter further down leave the stored
    // style alone.
    std::string valgtStil = stil_->currentIndex() >= 0 ? platform::fromQt(stil_->currentText()) : std::string();
    if (kopiFeilet) {
        // The list shows the folder as it now is; the style chosen stays chosen only
        // when it is there.
        FyllStilliste();
        stil_->setCurrentIndex(stil_->findText(T(valgtStil), Qt::MatchFixedString | Qt::MatchCaseSensitive));
        if (stil_->currentIndex() < 0) valgtStil.clear();
        FormatRegel();
    }
    try {
        if (format_->currentIndex() >= 0) app_.SettRapportFormat(format_->currentIndex());
        // A stored style the list does not hold is kept.
        if (!valgtStil.empty()) app_.SettRapportStil(valgtStil);
        // The associated program is stored as an empty path. Choosing the other button with a
        // blank field stores the same, so the page opens on the associated program next time.
        app_.SettTekstbehandler(egetProgram_->isChecked() ? platform::fromQtPath(program_->text().trimmed())
                                                          : fs::path());
        app_.SettRapportSletting(sletting_->isChecked());
    } catch (const std::exception& e) {
        VisFeil(this, e);
        return false;
    }
    return true;
}

}  // namespace AlternativerDlg

// The pages keep a reference to `app`, so it must outlive the returned sheet. The caller owns the
// sheet and decides when to run it.
std::unique_ptr<StandardPropertySheet> OpprettAlternativerDialog(QWidget* parent, ApplicationOptions& app,
                                                                 int startPage) {
    auto sheet = StandardPropertySheet::Opprett(parent, AlternativerDlg::kTittel, false, startPage);
    sheet->AddPage(new AlternativerDlg::GenereltPage(sheet.get(), app));
    sheet->AddPage(new AlternativerDlg::KartPage(sheet.get(), app));
    sheet->AddPage(new AlternativerDlg::PresisjonPage(sheet.get(), app));
    sheet->AddPage(new AlternativerDlg::RapportPage(sheet.get(), app));
    return sheet;
}
