/*
 * Builds the dialog for a pipe's name, category and pressure flag, and copies these between the
 * fields and a Ledning. Both constructors call LagKontroller, which must come before any showing
 * or reading since the field pointers are null until then. LesLedning notes in navnVarBlankt_
 * whether the name was blank, and VisFeil picks its message from that, so VisFeil reports on the
 * latest read.
 */
#include "pipes/gui/LedningDlg.h"

#include "pipes/gui/Tallfelt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kTekstTilfoey = 12722;
constexpr int kTekstEndre = 12723;
constexpr int kTekstBlankt = 12724;
constexpr int kTekstFinnes = 12725;

QString Q(const std::string& s) { return platform::toQt(s); }

// Strips white space at both ends and keeps it inside: "  A 1 " has a = 2 and b = 4 and gives the
// three characters "A 1". Text of white space only returns early, because substr throws when
// started at npos.
std::string Trim(const std::string& t) {
    const auto a = t.find_first_not_of(" \t\n\v\f\r");
    if (a == std::string::npos) return {};
    const auto b = t.find_last_not_of(" \t\n\v\f\r");
    return t.substr(a, b - a + 1);
}

}  // namespace

QWidget* LedningDlg::Kontroll(int id) const {
    switch (id) {
    case kNavn: return navn_;
    case kKategori: return kategori_;
    case kTrykkledning: return trykk_;
    default: return nullptr;
    }
}

void LedningDlg::LagKontroller(StandardDialog* dlg) {
    navn_ = new tkl::owl::TEditWithHelp(dlg, kNavn);
    kategori_ = new tkl::owl::TEditWithHelp(dlg, kKategori);
    trykk_ = new QCheckBox(Q("&Trykkledning"), dlg);
    tkl::owl::SetControlId(trykk_, kTrykkledning);
    navn_->setMinimumWidth(200);
    auto* gruppe = new QGroupBox(Q("Ledning"), dlg);
    auto* g = new QGridLayout(gruppe);
    auto* ln = new QLabel(Q("&Navn:"), gruppe);
    ln->setBuddy(navn_);
    auto* lk = new QLabel(Q("&Kategori:"), gruppe);
    lk->setBuddy(kategori_);
    g->addWidget(ln, 0, 0);
    g->addWidget(navn_, 0, 1);
    g->addWidget(lk, 1, 0);
    g->addWidget(kategori_, 1, 1);
    g->addWidget(trykk_, 2, 1);
    auto* hoved = new QHBoxLayout(dlg);
    hoved->addWidget(gruppe, 1);
    hoved->addLayout(KnappeKolonne(dlg));
}

void LedningDlg::VisLedning(const Ledning& l) {
    navn_->setText(Q(l.GiNavn()));
    kategori_->setText(Q(l.GiKategori()));
    trykk_->setChecked(l.ErTrykkledning());
}

bool LedningDlg::LesLedning(Ledning& l) {
    const std::string navn = Trim(platform::fromQt(navn_->text()));
    navnVarBlankt_ = navn.empty();
    // Leaves before the first setter, so a blank name changes nothing in l. Unlike the name, the
    // category is stored untrimmed.
    if (navnVarBlankt_) return false;
    l.SettNavn(navn);
    l.SettKategori(platform::fromQt(kategori_->text()));
    l.SettTrykkledning(trykk_->isChecked());
    return true;
}

void LedningDlg::VisFeil(QWidget* dlg) const {
    // A failure that was not a blank name is reported as a name already in use.
    platform::MessageBox(tkl::LoadStringA(navnVarBlankt_ ? kTekstBlankt : kTekstFinnes),
                         tkl::LoadStringA(ledningsdlg::kTekstVerdikontroll),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION, dlg);
}

LedningTilfoeyDlg::LedningTilfoeyDlg(Ledninger& ledninger, QWidget* parent)
    : ElementTilfoeyDlgT(&ledninger, parent, 4901, kTekstTilfoey) {
    LagKontroller(this);
}

void LedningTilfoeyDlg::Tilfoeyd() {
    navn_->setFocus();
    // The selected name is replaced by whatever is typed for the next pipe.
    navn_->selectAll();
}

LedningEndreDlg::LedningEndreDlg(Ledninger& ledninger, unsigned indeks, QWidget* parent)
    : ElementEndreDlgT(&ledninger, indeks, parent, 4901, kTekstEndre) {
    LagKontroller(this);
}

void LedningEndreDlg::VisElement() {
    // An index at or past the number of pipes leaves the fields untouched.
    if (indeks < tabell->GiAntall()) VisLedning(tabell->Element(indeks));
}
