/*
 * Lets the user edit a pair of scales as denominators or take one from a list of recent pairs.
 * SetupWindow fills the fields and the list, picking a row copies its text into the fields, and OK
 * is diverted to CmOk, which checks both values before writing either. The caller's pair is
 * therefore changed as a whole or not at all. The list works through text alone: Tekst writes
 * "n:m" and Valgt splits it again, so the two must agree on the format.
 */
#include "ui/gui/properties/MaalestokkDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"
#include "toolkit/util/NumberText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

// Keeps references to the pair and the cache, so both must outlive the dialog.
MaalestokkDlg::MaalestokkDlg(XYMaalestokk& xy, const MaalestokkCache& cache, QWidget* parent, bool vertikalFoerst,
                             Omraade omraade)
    : StandardDialog(parent, 1800),
      xy_(xy),
      cache_(cache),
      vertikalFoerst_(vertikalFoerst),
      omraade_(omraade),
      horisontal_(new tkl::owl::TFloatEdit(this, kHorisontal, ScaleDenominatorWidth(PSL::RoadQuantity::WindowScale), 0)),
      vertikal_(new tkl::owl::TFloatEdit(this, kVertikal, ScaleDenominatorWidth(PSL::RoadQuantity::WindowScale), 0)),
      liste_(new QListWidget(this)) {
    setWindowTitle(platform::toQt("Målestokk"));
    // The dialog keeps its window's range of scales itself, in its own words, on
    // OK (CmOk): the fields keep the scale's kind without its refusal.
    for (tkl::owl::TFloatEdit* felt : {horisontal_, vertikal_}) {
        tkl::owl::TFloatEdit::Kind kind = ScaleDenominatorKind(PSL::RoadQuantity::WindowScale);
        kind.refusal = {};
        felt->SetKind(std::move(kind));
    }
    tkl::owl::SetControlId(liste_, kListe);
    auto* gruppe = new QGroupBox(this);
    auto* grid = new QGridLayout(gruppe);
    grid->addWidget(new QLabel(platform::toQt("Horisontal:"), gruppe), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("1:"), gruppe), 0, 1);
    grid->addWidget(horisontal_, 0, 2);
    grid->addWidget(new QLabel(platform::toQt("Vertikal:"), gruppe), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("1:"), gruppe), 1, 1);
    grid->addWidget(vertikal_, 1, 2);
    grid->addWidget(liste_, 2, 0, 1, 3);
    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(gruppe, 1);
    hoved->addLayout(KnappeKolonne(this, {.hjelpSkjult = true}));
    // Follows the current row, so the arrow keys fill the fields just as a click does.
    QObject::connect(liste_, &QListWidget::currentRowChanged, this, [this] { Valgt(); });
    QObject::connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { EvCommand(IDOK); });
}

// Scales 0.002 and 0.01 give "500:100". Both scales must be nonzero.
std::string MaalestokkDlg::Tekst(const XYMaalestokk& xy) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f:%.0f", 1.0 / xy.x.verdi, 1.0 / xy.y.verdi);
    return buffer;
}

void MaalestokkDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    // A scale is kept as 1/n and shown as n.
    horisontal_->SetModelValue(xy_.x.verdi, 1.0 / xy_.x.verdi);
    vertikal_->SetModelValue(xy_.y.verdi, 1.0 / xy_.y.verdi);
    liste_->clear();
    for (std::size_t i = 0; i < cache_.Antall(); ++i) liste_->addItem(platform::toQt(Tekst(cache_.Gi(i))));
    // Posted to the event loop so that it runs after the dialog's initial focus handling, which
    // could otherwise move the focus away. With the dialog as context, Qt drops the call if the
    // dialog is destroyed first.
    if (vertikalFoerst_)
        QTimer::singleShot(0, this, [this] {
            vertikal_->setFocus();
            vertikal_->selectAll();
        });
}

void MaalestokkDlg::Valgt() {
    QListWidgetItem* item = liste_->currentItem();
    // Clearing the list can also change the current row, and then there is no item to read.
    if (!item) return;
    const QString tekst = item->text();
    const int kolon = static_cast<int>(tekst.indexOf(':'));
    if (kolon < 0) return;
    // "500:100" puts 500 and 100 in the fields. They get these rounded denominators, not the
    // cached scales at full precision.
    horisontal_->setText(tekst.left(kolon));
    vertikal_->setText(tekst.mid(kolon + 1));
}

void MaalestokkDlg::EvCommand(int id) {
    if (id == IDOK) {
        CmOk();
        return;
    }
    StandardDialog::EvCommand(id);
}

std::string MaalestokkDlg::Omraadetekst(double maalestokk) {
    // 2.0 reads "2:1", 0.0005 "1:2000".
    if (maalestokk >= 1.0) return tkl::FormatNumber(maalestokk, 0, true) + ":1";
    return "1:" + tkl::FormatNumber(1.0 / maalestokk, 0, true);
}

void MaalestokkDlg::CmOk() {
    const double h = horisontal_->GetValue();
    const double v = vertikal_->GetValue();
    // Zero must be caught before the divisions below.
    if (h == 0 || v == 0) {
        platform::MessageBox(tkl::LoadStringA(1801), tkl::LoadStringA(1800), platform::MB_OK, this);
        return;
    }
    // Written so that a NaN is outside too.
    auto innenfor = [this](double s) { return s >= omraade_.minste && s <= omraade_.stoerste; };
    // The limits apply to scales, not denominators: 1000 is tested as 0.001, so a denominator that
    // is too large falls below minste.
    if (!innenfor(1.0 / h) || !innenfor(1.0 / v)) {
        const std::string tekst = tkl::FillPlaceholders(
            tkl::LoadStringA(1802), {Omraadetekst(omraade_.stoerste), Omraadetekst(omraade_.minste)});
        platform::MessageBox(tekst, tkl::LoadStringA(1800), platform::MB_OK, this);
        return;
    }
    const auto skala = [](double n) { return 1.0 / n; };
    // The field's own scale is preferred, with 1/h or 1/v used when it has none. Both denominators
    // are known to be nonzero here, so the conversion needs no lower limit.
    xy_.x.verdi = horisontal_->ModelValue(skala).value_or(1.0 / h);
    xy_.y.verdi = vertikal_->ModelValue(skala).value_or(1.0 / v);
    CloseWindow(IDOK);
}
