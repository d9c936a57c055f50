/*
 * Builds and runs the dialogs that choose a report's sections, its style sheet and its export
 * file. The choice travels as a bit mask: the constructor keeps it, SetupWindow turns it into
 * check marks, and EvCommand gathers the marks again on OK. The export options put the style sheet
 * through the same cycle and hand OK on to the base only when the style name has passed.
 * EksportDlg owns one such options dialog and takes sections and style from it, while the format
 * follows from the file name.
 */
#include "reports/gui/RapportDialoger.h"

#include "platform/MessageBox.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "reports/project_report/ProsjektRapport.h"
#include "reports/project_report/Rapportstiler.h"
#include "toolkit/controls/TextFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace {

// A style name the dialog refuses.
constexpr int kUgyldigStilnavn = 2680;

}  // namespace

namespace Rapport {

UtvalgDlg::UtvalgDlg(QWidget* parent, int utvalg, int dialogId)
    : StandardDialog(parent, dialogId == 0 ? kDialog : dialogId), utvalg(utvalg) {
    // The object is still only a UtvalgDlg while this constructor runs, so the dialog number, not
    // a virtual call, tells the export variant apart.
    const bool eksport = ResourceId() == EksportAlternativerDlg::kDialog;
    setWindowTitle(platform::toQt(eksport ? "Alternativer for eksport av rapport" : "Lag rapport"));

    gruppe_ = new QGroupBox(platform::toQt(eksport ? "I&nnhold" : "Innhold"), this);
    liste_ = new QListWidget(gruppe_);
    tkl::owl::SetControlId(liste_, kListe);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* g = new QVBoxLayout(gruppe_);
    g->addWidget(liste_, 1);
    auto* alleIngen = new QHBoxLayout;
    alleIngen->addWidget(LagKnapp(kAlle, "&Alle", gruppe_));
    alleIngen->addWidget(LagKnapp(kIngen, "&Ingen", gruppe_));
    alleIngen->addStretch(1);
    g->addLayout(alleIngen);

    // Both columns are kept as members because derived constructors, which run after this one, put
    // their own group or button into them.
    venstre_ = new QVBoxLayout;
    venstre_->addWidget(gruppe_, 1);
    knapper_ = KnappeKolonne(this, {.hjelpSkjult = true, .autoDefault = false});
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre_, 1);
    hoved->addLayout(knapper_);

    // A double click toggles the entry.
    QObject::connect(liste_, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* post) {
        post->setCheckState(post->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

// Makes a button that sends its id to EvCommand. That call is virtual, so a derived dialog sees
// the command first. OK, Cancel and Help are not connected here.
QPushButton* UtvalgDlg::LagKnapp(int id, const char* tekst, QWidget* eier) {
    auto* b = new QPushButton(platform::toQt(tekst), eier);
    tkl::owl::SetControlId(b, id);
    b->setAutoDefault(false);
    if (id != IDOK && id != IDCANCEL && id != IDHELP)
        QObject::connect(b, &QPushButton::clicked, this, [this, id] { EvCommand(id); });
    return b;
}

void UtvalgDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    // Emptied first, so that running the setup again does not double the entries.
    liste_->clear();
    for (int i = 0; i < kAntallDeler; ++i) {
        auto* post = new QListWidgetItem(platform::toQt(GiInnholdsnavn(i)), liste_);
        post->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Row i stands for bit i, here and in Avkrysset, so the rows must stay in section order: a
        // mask of 5 (binary 101) checks rows 0 and 2 and is read back as 1 + 4 = 5. Bits above the
        // eleven sections get no row and are dropped on OK.
        post->setCheckState(utvalg & (1 << i) ? Qt::Checked : Qt::Unchecked);
    }
    // The whole list shows without scrolling.
    liste_->setMinimumHeight(liste_->sizeHintForRow(0) * kAntallDeler + 2 * liste_->frameWidth() + 4);
    liste_->setMinimumWidth(liste_->sizeHintForColumn(0) + 40);
    liste_->setCurrentRow(0);
}

int UtvalgDlg::Avkrysset() const {
    int valg = 0;
    for (int i = 0; i < liste_->count(); ++i)
        if (liste_->item(i)->checkState() == Qt::Checked) valg |= 1 << i;
    return valg;
}

void UtvalgDlg::EvCommand(int id) {
    switch (id) {
        case kAlle:
        case kIngen:
            for (int i = 0; i < liste_->count(); ++i)
                liste_->item(i)->setCheckState(id == kAlle ? Qt::Checked : Qt::Unchecked);
            return;
        case IDOK:
            utvalg = Avkrysset();
            if (utvalg == 0) {
                if (MessageBox(2653, 2652, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION) == platform::IDCANCEL)
                    CloseWindow(IDCANCEL);
                // Both answers end here, before CloseWindow(IDOK), so an empty choice cannot close
                // the dialog with OK.
                return;
            }
            CloseWindow(IDOK);
            return;
        default: StandardDialog::EvCommand(id);
    }
}

// --- style sheets ------------------------------------------------------------------------------

EksportAlternativerDlg::EksportAlternativerDlg(QWidget* parent, int utvalg, std::filesystem::path stilarkSti)
    : UtvalgDlg(parent, utvalg, kDialog), stilarkSti(std::move(stilarkSti)) {
    auto* gruppe = new QGroupBox(platform::toQt("&Stil (gjelder bare HTML)"), this);
    stil_ = new QComboBox(gruppe);
    stil_->setEditable(true);
    // Without this, Enter in the field would add the typed text to the list as if such a sheet
    // existed.
    stil_->setInsertPolicy(QComboBox::NoInsert);
    // A style sheet's name is a file's name in the style folder: what the system takes.
    tkl::owl::SetTextKind(stil_, tkl::owl::PathKind());
    tkl::owl::SetControlId(stil_, kStil);
    auto* g = new QVBoxLayout(gruppe);
    g->addWidget(stil_);
    Venstre()->addWidget(gruppe);
}

void EksportAlternativerDlg::SetupWindow() {
    UtvalgDlg::SetupWindow();
    stil_->clear();
    std::vector<std::string> navn;
    std::error_code feil;
    // A folder that cannot be listed gives an empty list.
    for (std::filesystem::directory_iterator it(stilarkSti.parent_path(), feil), slutt; !feil && it != slutt;
         it.increment(feil)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        // Listed without the extension, since EvCommand puts ".css" back on.
        if (ext == ".css") navn.push_back(it->path().stem().string());
    }
    // The listing's order is the file system's; sorted, the list reads the same
    // everywhere.
    std::sort(navn.begin(), navn.end());
    for (const std::string& n : navn) stil_->addItem(QString::fromStdString(n));
    // The whole name must match, case included. No match gives index -1 and a blank field, which
    // OK refuses until a name is entered.
    stil_->setCurrentIndex(
        stil_->findText(platform::toQtPath(stilarkSti.stem()), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (stil_->currentIndex() < 0) stil_->setEditText(QString());
}

void EksportAlternativerDlg::EvCommand(int id) {
    if (id == IDOK) {
        const QString navn = stil_->currentText();
        // Checked before the join below, because a separator or ".." in the name could lead the
        // path out of the style folder.
        if (!GyldigStilnavn(navn.toStdString())) {
            MessageBox(kUgyldigStilnavn, 2652, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            stil_->setFocus();
            return;
        }
        // Only the last part of the path changes: "stiler/gammel.css" with the name "ny" becomes
        // "stiler/ny.css".
        stilarkSti = stilarkSti.parent_path() / platform::fromQtPath(navn + QStringLiteral(".css"));
    }
    // An accepted style name still has to pass the base's test for an empty choice of sections.
    UtvalgDlg::EvCommand(id);
}

// --- the save dialog -----------------------------------------------------------------------------

EksportDlg::EksportDlg(QWidget* parent, const std::filesystem::path& filnavn, int utvalg,
                       const std::filesystem::path& stilarkSti)
    : EksportBaseDlg(parent, tkl::LoadStringA(kTittel), tkl::LoadStringA(kFilter), "htm", kSeksjon, true, filnavn),
      alternativer(std::make_unique<EksportAlternativerDlg>(parent, utvalg, stilarkSti)) {}

EksportDlg::~EksportDlg() = default;

// The options dialog is made once and lives as long as this one, so a choice made in it is still
// there when it is opened again.
int EksportDlg::VisAlternativer() { return alternativer->Execute(); }

std::string EksportDlg::GiAlternativtekst(int filterIndex) {
    // Higher bits are cut off so that they cannot spoil the comparison with kAlleDeler: 0xFFF
    // becomes 0x7FF and counts as everything, while 0x005 is a selection.
    const int valg = GiUtvalg() & kAlleDeler;
    std::string tekst = tkl::LoadStringA(2670) + ": " +
                        tkl::LoadStringA(valg == kAlleDeler ? 2671 : valg == 0 ? 2672 : 2673);
    if (filterIndex == 3)
        tekst += ", " + tkl::LoadStringA(2674) + ": " + platform::fromUtf8(GiStilark().stem().string());
    return tekst;
}

// The extension decides, not the file type picked in the dialog: "a.rtf" gives RTF.
Format EksportDlg::GiFormat() const { return FormatForFil(FileName()); }

}  // namespace Rapport

namespace OpprettRapport {

RapportUtvalgDlgEx::RapportUtvalgDlgEx(QWidget* parent, int utvalg, std::function<void(QWidget*)> alternativer)
    : Rapport::UtvalgDlg(parent, utvalg), alternativer_(std::move(alternativer)) {
    QPushButton* b = LagKnapp(kAlternativer, "A&lternativer for &rapport...", this);
    b->setEnabled(static_cast<bool>(alternativer_));
    // Goes in before the column's last item: with four items the index is 3, and the old last item
    // moves to 4.
    Knapper()->insertWidget(Knapper()->count() - 1, b);
}

void RapportUtvalgDlgEx::EvCommand(int id) {
    if (id == kAlternativer) {
        // Tested although the button is disabled without a function, because calling an empty
        // std::function throws.
        if (alternativer_) alternativer_(this);
        return;
    }
    Rapport::UtvalgDlg::EvCommand(id);
}

}  // namespace OpprettRapport
