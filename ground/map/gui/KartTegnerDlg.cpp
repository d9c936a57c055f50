/*
 * Edits a drawer's pens per feature code through a working copy, and edits a single entry in a
 * second dialog. SkrivTilDialog loads the copy and rebuilds the list from its table; the buttons
 * then change copy and list together, and LesFraDialog gathers the remaining control values before
 * the drawer takes the copy. The item text is the only link between a list row and its entry:
 * Listetekst writes the code into it and LesTemakode reads it back. Check marks live in the list
 * until LesFraDialog moves them to the copy, while pen samples are looked up in the copy.
 */
#include "ground/map/gui/KartTegnerDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "ui/gui/services/ApplicationServices.h"
#include "alignment/vertical/gui/DialogLayout.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/sosi/FeatureRegister.h"
#include "ui/gui/attributes/PennDialog.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

// ------------------------------------------------------------------ texts

namespace kartdlg {

// Keep the code first in the text, since PennListe::Kode parses it back to find the entry. The
// blank is there even when the name is empty, and the entry dialog's constructor counts on that.
std::string Listetekst(std::uint32_t kode, const tkl::sosi::FeatureRegister* register_) {
    std::string navn;
    if (register_) navn = register_->GetName(static_cast<int>(kode));
    std::string tall = std::to_string(kode);
    // Code 70 becomes "0070". The padding makes text order agree with number order up to 9999; a
    // five-digit code sorts as text, so "10000" comes before "2001".
    if (tall.size() < 4) tall.insert(0, 4 - tall.size(), '0');
    return tall + " " + navn;
}

// For "  2001 Vegkant" the two blanks are skipped, reading stops at the blank after the digits,
// and the result is 2001. A sign is refused, as the first character after the blanks must be a
// digit.
std::optional<std::uint32_t> LesTemakode(std::string_view tekst) {
    std::size_t i = 0;
    while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
    if (i == tekst.size() || tekst[i] < '0' || tekst[i] > '9') return std::nullopt;
    std::uint32_t kode = 0;
    const auto [slutt, feil] = std::from_chars(tekst.data() + i, tekst.data() + tekst.size(), kode);
    (void)slutt;
    // Reached with an error when the digits exceed 32 bits, such as 4294967296; text after the
    // number is no error.
    if (feil != std::errc()) return std::nullopt;
    return kode;
}

}  // namespace kartdlg

namespace {

}  // namespace

// ------------------------------------------------------------------ PennListe

PennListe::PennListe(QWidget* parent, int id, const KartTegner& tegner) : PennEksempelListe(parent, id), tegner_(tegner) {
    // Added items go to their sorted place, not to the end, so a row number holds only until the
    // next insertion or removal.
    setSortingEnabled(true);
}

// A text without a readable code gives 0, which cannot be told from an item for code 0.
std::uint32_t PennListe::Kode(const QListWidgetItem& item) {
    return kartdlg::LesTemakode(platform::fromQt(item.text())).value_or(0);
}

QListWidgetItem* PennListe::FinnItem(std::uint32_t kode) const {
    for (int i = 0; i < count(); ++i)
        if (Kode(*item(i)) == kode) return item(i);
    return nullptr;
}

// The pen is looked up anew on each call and belongs to the drawer's table, so a changed entry
// needs only a repaint. Null when the table has no entry for the item's code.
const Penn* PennListe::GiPenn(const QListWidgetItem& item) const {
    const KartTegner::Post* post = tegner_.FinnPost(Kode(item));
    return post ? &post->penn : nullptr;
}

// ------------------------------------------------------------------ KartTegnerDlg

KartTegnerDlg::KartTegnerDlg(KartTegner& tegner, QWidget* parent, const tkl::sosi::FeatureRegister* register_)
    : TegnerDialog(parent, kRessurs), tegner_(tegner), kopi_(tegner), register_(register_) {
    setWindowTitle(platform::toQt("Tegnealternativer for kart"));
    uspesifiserte_ = new QCheckBox(platform::toQt("Tegn &uspesifiserte tema."), this);
    tkl::owl::SetControlId(uspesifiserte_, kUspesifiserte);
    brukStandard_ = new QCheckBox(platform::toQt("&Bruk standard penn for alle tema."), this);
    tkl::owl::SetControlId(brukStandard_, kBrukStandard);
    standardTekst_ = new QLabel(platform::toQt("St&andard penn:"), this);
    tkl::owl::SetControlId(standardTekst_, kStandardTekst);
    standardpenn_ = new PennControl(this, kStandardpenn, tegner.GiStandardpenn());
    standardTekst_->setBuddy(standardpenn_);
    auto* detaljTekst = new QLabel(platform::toQt("&Detalj (maksimalt tolerert avvik):"), this);
    detalj_ = new tkl::owl::TFloatSpinEdit(this, kDetalj, 5, 1, 0.1, kDetalj + 1000);
    detalj_->SetRange(0.0, 5.0, 0.1);
    WithKind(detalj_, PSL::RoadQuantity::PaperLength);
    detaljTekst->setBuddy(detalj_);

    auto* tema = new QGroupBox(platform::toQt("&Tema"), this);
    // The list refers to the working copy, not to the drawer, so its samples show changes that are
    // not yet accepted. The copy is later assigned to, never replaced by another object, which
    // keeps the reference valid.
    liste_ = new PennListe(tema, kListe, kopi_);
    const Temaknapper knapper = LeggUtTemagruppe(tema, liste_, kNy, kSlett, kEndre);
    ny_ = knapper.ny;
    slett_ = knapper.slett;
    endre_ = knapper.endre;

    auto* valg = new QGridLayout;
    valg->addWidget(uspesifiserte_, 0, 0, 1, 3);
    valg->addWidget(brukStandard_, 1, 0, 1, 3);
    valg->addWidget(standardTekst_, 2, 0);
    valg->addWidget(standardpenn_, 2, 1, 1, 2);
    valg->addWidget(detaljTekst, 3, 0);
    valg->addWidget(detalj_, 3, 1);
    valg->addWidget(new QLabel(QStringLiteral("mm"), this), 3, 2);
    valg->setColumnStretch(1, 1);
    auto* venstre = new QVBoxLayout;
    venstre->addLayout(valg);
    venstre->addWidget(tema, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(vkdlg::Knapper(this));

    // The clicked signal comes from the user's action and not from setChecked, so filling the
    // dialog does not trigger it; SkrivTilDialog gets its refresh through Velg instead.
    QObject::connect(uspesifiserte_, &QCheckBox::clicked, this, [this] { OppdaterKontroller(); });
    QObject::connect(brukStandard_, &QCheckBox::clicked, this, [this] { OppdaterKontroller(); });
    QObject::connect(ny_, &QPushButton::clicked, this, [this] { CmNy(); });
    QObject::connect(slett_, &QPushButton::clicked, this, [this] { CmSlett(); });
    QObject::connect(endre_, &QPushButton::clicked, this, [this] { CmEndre(); });
    QObject::connect(liste_, &QListWidget::currentItemChanged, this, [this] { OppdaterKontroller(); });
    liste_->dobbeltklikk = [this](bool paaPenn) {
        if (paaPenn) CmPenn();
        else CmEndre();
    };
}

// Only a failure to get the register is tolerated; the lookup of the services lies outside the
// try, so an exception there reaches the caller.
std::unique_ptr<KartTegnerDlg> KartTegnerDlg::Opprett(KartTegner& tegner, QWidget* parent) {
    ApplicationServices& tjenester = ApplicationServices::Required("KartTegnerDlg");
    const tkl::sosi::FeatureRegister* register_ = nullptr;
    try {
        register_ = &tjenester.FeatureRegister();
    } catch (const std::exception&) {
        // A register that cannot be read leaves the codes without names.
    }
    return std::make_unique<KartTegnerDlg>(tegner, parent, register_);
}

QPushButton* KartTegnerDlg::Knapp(int id) const {
    switch (id) {
    case kNy: return ny_;
    case kSlett: return slett_;
    case kEndre: return endre_;
    default: return nullptr;
    }
}

void KartTegnerDlg::Velg(QListWidgetItem* item) {
    liste_->setCurrentItem(item);
    if (item) liste_->scrollToItem(item);
    // Called directly because currentItemChanged stays silent when the current item is the same as
    // before, for instance null again on an empty list.
    OppdaterKontroller();
}

// An object that is not a KartTegner makes the reference cast throw std::bad_cast before anything
// is changed.
void KartTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<KartTegner&>(objekt);
    kopi_ = t;
    standardpenn_->SettPenn(kopi_.GiStandardpenn());
    uspesifiserte_->setChecked((kopi_.alternativer >> KartTegner::kUspesifiserte) & 1u);
    // The stored bit means that the entries' own pens are used, the box means the opposite, hence
    // the negation here and again in LesFraDialog.
    brukStandard_->setChecked(!((kopi_.alternativer >> KartTegner::kEgnePenner) & 1u));
    detalj_->SetValue(kopi_.GiToleranse());
    liste_->clear();
    for (const auto& [kode, post] : kopi_.GiTabell()) {
        auto* item = new QListWidgetItem(platform::toQt(kartdlg::Listetekst(kode, register_)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(post.tegnes ? Qt::Checked : Qt::Unchecked);
        liste_->addItem(item);
    }
    Velg(liste_->count() > 0 ? liste_->item(0) : nullptr);
}

// The controls are read into the copy first and the copy is assigned last, so the object receives
// the table edits and the control values together.
void KartTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<KartTegner&>(objekt);
    kopi_.GiStandardpenn() = standardpenn_->penn;
    kopi_.SettAlternativ(KartTegner::kUspesifiserte, uspesifiserte_->isChecked());
    kopi_.SettAlternativ(KartTegner::kEgnePenner, !brukStandard_->isChecked());
    kopi_.SettToleranse(detalj_->GetValue());
    for (int i = 0; i < liste_->count(); ++i) {
        const QListWidgetItem& item = *liste_->item(i);
        auto it = kopi_.GiTabell().find(PennListe::Kode(item));
        // Uses find, so an item whose code has no entry is passed over and does not create one.
        if (it != kopi_.GiTabell().end()) it->second.tegnes = item.checkState() == Qt::Checked;
    }
    // The drawer keeps its own map.
    t = kopi_;
}

void KartTegnerDlg::OppdaterKontroller() {
    // The default pen matters in two cases: for curves without an entry when those are drawn, and
    // for all codes when the entries' pens are set aside.
    const bool standard = uspesifiserte_->isChecked() || brukStandard_->isChecked();
    standardTekst_->setEnabled(standard);
    standardpenn_->setEnabled(standard);
    const bool valgt = liste_->currentItem() != nullptr;
    slett_->setEnabled(valgt);
    endre_->setEnabled(valgt);
}

// Both arguments supply the starting values and receive the result; the entry dialog writes to
// them only at OK, so they are unchanged after a cancel.
bool KartTegnerDlg::KjoerPostDlg(std::uint32_t& kode, Penn& penn) {
    TemakodeTegnerPostDlg dlg(this, register_, kode, penn);
    const int svar = dlg.Execute();
    PostKommando(svar);
    return svar == StandardDialog::IDOK;
}

// The selected entry serves as a template for code and pen. If the code is left as it was, or
// another existing code is chosen, the entry is overwritten and no second item is made.
void KartTegnerDlg::CmNy() {
    std::uint32_t kode = 0;
    Penn penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 0);
    if (QListWidgetItem* valgt = liste_->currentItem()) {
        kode = PennListe::Kode(*valgt);
        if (const KartTegner::Post* p = kopi_.FinnPost(kode)) penn = p->penn;
    }
    if (!KjoerPostDlg(kode, penn)) return;
    kopi_.SettPost(kode, KartTegner::Post{penn, true});
    if (QListWidgetItem* finnes = liste_->FinnItem(kode)) {
        // The item's text is unchanged, so nothing in the item itself calls for a redraw, yet its
        // sample must show the new pen.
        liste_->viewport()->update();
        Velg(finnes);
        return;
    }
    auto* item = new QListWidgetItem(platform::toQt(kartdlg::Listetekst(kode, register_)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    liste_->addItem(item);
    Velg(item);
}

void KartTegnerDlg::CmEndre() {
    QListWidgetItem* item = liste_->currentItem();
    if (!item) return;
    // The old code is kept apart because the dialog overwrites its argument, and the old entry
    // must still be found afterwards.
    const std::uint32_t gammel = PennListe::Kode(*item);
    std::uint32_t kode = gammel;
    Penn penn;
    if (const KartTegner::Post* p = kopi_.FinnPost(gammel)) penn = p->penn;
    if (!KjoerPostDlg(kode, penn)) return;
    // The check mark is taken from the item, since the copy's flag may lag behind it until
    // LesFraDialog runs.
    const bool tegnes = item->checkState() == Qt::Checked;
    // Remove before setting: with an unchanged code the reverse order would delete the entry just
    // written.
    kopi_.FjernPost(gammel);
    kopi_.SettPost(kode, KartTegner::Post{penn, tegnes});
    // Out of the list and back under its new text, so that the list stays sorted;
    // an item of the new code that was there already gives way.
    liste_->takeItem(liste_->row(item));
    // The edited item is already out of the list, so a hit here is a different item. takeItem
    // hands over ownership, hence the delete.
    if (QListWidgetItem* annen = liste_->FinnItem(kode)) delete liste_->takeItem(liste_->row(annen));
    item->setText(platform::toQt(kartdlg::Listetekst(kode, register_)));
    liste_->addItem(item);
    Velg(item);
}

void KartTegnerDlg::CmSlett() {
    QListWidgetItem* item = liste_->currentItem();
    if (!item) return;
    const int rad = liste_->row(item);
    // The code is read from the item's text, so this must come before the item is deleted.
    kopi_.FjernPost(PennListe::Kode(*item));
    delete liste_->takeItem(rad);
    const int n = liste_->count();
    // The selection stays on the same row, or moves to the new last one: deleting row 4 of five
    // leaves n = 4 and selects row 3, while deleting row 1 selects the item that was in row 2.
    Velg(n == 0 ? nullptr : liste_->item(std::min(rad, n - 1)));
}

// Works on the entry in the copy's table; an item without an entry has no pen to edit and is left
// alone.
void KartTegnerDlg::CmPenn() {
    QListWidgetItem* item = liste_->currentItem();
    if (!item) return;
    auto it = kopi_.GiTabell().find(PennListe::Kode(*item));
    if (it == kopi_.GiTabell().end()) return;
    PennDialog dlg(this, it->second.penn);
    PostKommando(dlg.Execute());
    liste_->viewport()->update();
}

// ------------------------------------------------------------------ TemakodeTegnerPostDlg

TemakodeTegnerPostDlg::TemakodeTegnerPostDlg(QWidget* parent, const tkl::sosi::FeatureRegister* register_,
                                             std::uint32_t& kode, Penn& penn)
    : StandardDialog(parent, kRessurs), kode_(kode), pennUt_(penn) {
    // The dialog keeps references to the caller's code and pen, so both must outlive it.
    setWindowTitle(platform::toQt("Tilordning av tegnealternativer for temakode"));
    temakode_ = new QComboBox(this);
    temakode_->setEditable(true);
    // Typed text stays in the edit field and is not added to the choices.
    temakode_->setInsertPolicy(QComboBox::NoInsert);
    temakode_->setMinimumWidth(260);
    tkl::owl::SetControlId(temakode_, kTemakode);
    penn_ = new PennControl(this, kPenn, penn);
    // The register's codes in code order, as list texts.
    std::vector<std::pair<int, std::string>> koder;
    // Without a register the box has no choices, and the code can only be typed.
    if (register_)
        for (const std::string& navn : register_->Names()) koder.emplace_back(register_->GetCode(navn), navn);
    std::sort(koder.begin(), koder.end());
    // The code's own digits (at least four), as the list texts begin.
    std::string start = kartdlg::Listetekst(kode, nullptr);
    // Drops the blank that Listetekst leaves after the digits when there is no name: "2001 "
    // becomes "2001".
    start.pop_back();
    // Negative register codes are skipped; converted to unsigned they would show up as huge
    // numbers.
    for (const auto& [k, navn] : koder)
        if (k >= 0) temakode_->addItem(platform::toQt(kartdlg::Listetekst(static_cast<std::uint32_t>(k), register_)));
    // A sorted box: by text, as the list of the drawer dialog.
    temakode_->model()->sort(0);
    int valgt = -1;
    // The blank in the search text makes the whole code match: "2001 " does not hit "20010 ...".
    // The search follows the sort, because sorting moves the indexes.
    for (int i = 0; i < temakode_->count() && valgt < 0; ++i)
        if (platform::fromQt(temakode_->itemText(i)).rfind(start + " ", 0) == 0) valgt = i;
    if (valgt >= 0) temakode_->setCurrentIndex(valgt);
    else temakode_->setEditText(platform::toQt(start));

    auto* g = new QGridLayout;
    auto* kodeTekst = new QLabel(platform::toQt("Temakode:"), this);
    kodeTekst->setBuddy(temakode_);
    g->addWidget(kodeTekst, 0, 0);
    g->addWidget(temakode_, 0, 1);
    auto* pennTekst = new QLabel(platform::toQt("Penn:"), this);
    pennTekst->setBuddy(penn_);
    g->addWidget(pennTekst, 1, 0);
    g->addWidget(penn_, 1, 1);
    g->setRowStretch(2, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(g, 1);
    hoved->addLayout(vkdlg::Knapper(this));
}

// Commands other than OK go straight to the base class and leave the caller's values alone. At OK
// the code is checked first, and returning without the base call is what keeps the dialog open
// after a refusal.
void TemakodeTegnerPostDlg::EvCommand(int id) {
    if (id == IDOK) {
        const std::optional<std::uint32_t> kode = kartdlg::LesTemakode(platform::fromQt(temakode_->currentText()));
        if (!kode) {
            platform::MessageBox("Temakoden må begynne med et tall.", "Verdikontroll",
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
            temakode_->setFocus();
            if (temakode_->lineEdit()) temakode_->lineEdit()->selectAll();
            return;
        }
        // Code and pen are written together, after the check, so the caller never gets a new pen
        // with a refused code.
        kode_ = *kode;
        pennUt_ = penn_->penn;
    }
    StandardDialog::EvCommand(id);
}
