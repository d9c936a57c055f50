/*
 * Lets the user choose between printing the current page and printing all pages of checked
 * drawings. List row i stands for job i of the batch throughout, in the texts, the check marks and
 * the options command. SetupWindow fills the rows and Oppdater writes their texts and enables what
 * the chosen mode allows. The radio buttons and the options button go through EvCommand, which on
 * OK copies the choices into alleSider_ and valgt_ before the base class handles the command. The
 * caller reads the two results after that.
 */
#include "printing/gui/UtskriftBatchDlg.h"

#include "platform/Text.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A long printer name is cut to 50 characters and "...".
std::string Kort(const std::string& s) { return s.size() > 50 ? s.substr(0, 50) + "..." : s; }

}  // namespace

// The preselection counts only when there is no current drawing and the index lies within the
// batch. With three jobs and indeks -1, forvalgt 2 is kept while 3 becomes -1. All entries of
// valgt_ start as true.
UtskriftBatchDlg::UtskriftBatchDlg(QWidget* parent, UtskriftBatch& batch, int indeks, int forvalgt)
    : StandardDialog(parent, kRessurs),
      batch_(batch),
      indeks_(indeks),
      forvalgt_(indeks < 0 && forvalgt >= 0 && static_cast<std::size_t>(forvalgt) < batch.Antall() ? forvalgt : -1),
      valgt_(batch.Antall(), true) {
    // Done before any row text is made, since the texts contain the printers' device names.
    batch_.OppdaterSkrivereVedEndring();
    setWindowTitle(platform::toQt("Utskrift"));
    auto* gruppe = new QGroupBox(platform::toQt("Skrive ut hva"), this);
    gjeldende_ = new QRadioButton(platform::toQt("&Gjeldende side:"), gruppe);
    tkl::owl::SetControlId(gjeldende_, kGjeldendeSide);
    beskrivelse_ = new QLabel(platform::toQt("(ingen aktiv)"), gruppe);
    tkl::owl::SetControlId(beskrivelse_, kBeskrivelse);
    alle_ = new QRadioButton(platform::toQt("&Alle sider for valgte tegninger:"), gruppe);
    tkl::owl::SetControlId(alle_, kAlleSider);
    liste_ = new QListWidget(gruppe);
    tkl::owl::SetControlId(liste_, kListe);
    liste_->setMinimumWidth(320);
    liste_->setMaximumHeight(90);
    alternativer_ = new QPushButton(platform::toQt("A&lternativer..."), gruppe);
    tkl::owl::SetControlId(alternativer_, kAlternativer);

    auto* g = new QVBoxLayout(gruppe);
    g->addWidget(gjeldende_);
    auto* b = new QHBoxLayout;
    b->addSpacing(20);
    b->addWidget(beskrivelse_, 1);
    g->addLayout(b);
    g->addWidget(alle_);
    auto* l = new QHBoxLayout;
    l->addSpacing(20);
    l->addWidget(liste_, 1);
    g->addLayout(l);
    auto* a = new QHBoxLayout;
    a->addStretch(1);
    a->addWidget(alternativer_);
    g->addLayout(a);

    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(gruppe, 1);
    hoved->addLayout(KnappeKolonne(this, {.utenHjelp = true}));

    // Setting a radio button from code does not emit clicked, so SetupWindow ends with its own
    // call to Oppdater.
    connect(gjeldende_, &QRadioButton::clicked, this, [this] { EvCommand(kGjeldendeSide); });
    connect(alle_, &QRadioButton::clicked, this, [this] { EvCommand(kAlleSider); });
    connect(alternativer_, &QPushButton::clicked, this, [this] { EvCommand(kAlternativer); });
    // A double click skips both the button and EvCommand, so Alternativer has to check the list
    // state itself.
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { Alternativer(); });
    connect(liste_, &QListWidget::itemSelectionChanged, this, [this] { OppdaterAlternativer(); });
}

// Gives an empty text when the batch has no job at i. A job without a printer still gets its title
// and the joining word, followed by an empty name.
std::string UtskriftBatchDlg::Beskrivelse(const UtskriftBatch& batch, int i) {
    const Utskrift* j = batch.GiJobb(static_cast<std::size_t>(i));
    if (!j) return {};
    const std::string enhet = j->GiSkriver() ? j->GiSkriver()->GiPrinter().DeviceName() : std::string();
    return j->GiTittel() + " " + tkl::LoadStringA(3103) + " " + Kort(enhet);
}

void UtskriftBatchDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    // Without a current drawing the page choice and its label are disabled, leaving all pages as
    // the only mode.
    if (indeks_ < 0) {
        alle_->setChecked(true);
        gjeldende_->setEnabled(false);
        beskrivelse_->setEnabled(false);
    } else {
        gjeldende_->setChecked(true);
        beskrivelse_->setText(platform::toQt(Beskrivelse(batch_, indeks_)));
    }
    liste_->clear();
    for (std::size_t i = 0; i < batch_.Antall(); ++i) {
        // The item is added without text; Oppdater fills it in below.
        auto* item = new QListWidgetItem(liste_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every drawing, whole: a drawing left out is left out by the user.
        item->setCheckState(Qt::Checked);
    }
    // The drawing of the window the user works in: its settings are the ones
    // "A&lternativer..." opens.
    if (forvalgt_ >= 0) liste_->setCurrentRow(forvalgt_);
    // Must come last, because it reads the radio state and the rows set up above.
    Oppdater();
}

// The texts are rebuilt each time because the settings sheet may have changed a job's title or
// printer. Check marks and selection are left alone.
void UtskriftBatchDlg::Oppdater() {
    const bool alle = alle_->isChecked();
    liste_->setEnabled(alle);
    for (int i = 0; i < liste_->count(); ++i) liste_->item(i)->setText(platform::toQt(Beskrivelse(batch_, i)));
    OppdaterAlternativer();
    liste_->update();
}

void UtskriftBatchDlg::OppdaterAlternativer() {
    // Qt keeps the current row apart from the selection, so a row can be current with nothing
    // selected. The button needs both, and an enabled list.
    alternativer_->setEnabled(liste_->isEnabled() && liste_->currentRow() >= 0 && !liste_->selectedItems().isEmpty());
}

void UtskriftBatchDlg::Alternativer() {
    const int s = liste_->currentRow();
    if (s < 0 || !liste_->isEnabled()) return;
    Utskrift* j = batch_.GiJobb(static_cast<std::size_t>(s));
    if (!j) return;
    j->VisEgenskaper(this);
    // Refreshes whatever the sheet returned, so the row shows the job as it now stands.
    Oppdater();
}

// The dialog's own commands return at once, while OK and unknown ids go on to the base class.
void UtskriftBatchDlg::EvCommand(int id) {
    switch (id) {
        case kGjeldendeSide:
        case kAlleSider: Oppdater(); return;
        case kAlternativer: Alternativer(); return;
        case IDOK:
            alleSider_ = alle_->isChecked();
            // valgt_ got its size in the constructor and the list its rows in SetupWindow, so the
            // loop stops at the shorter of the two.
            for (int i = 0; i < liste_->count() && i < static_cast<int>(valgt_.size()); ++i)
                valgt_[static_cast<std::size_t>(i)] = liste_->item(i)->checkState() == Qt::Checked;
            break;
        default: break;
    }
    StandardDialog::EvCommand(id);
}
