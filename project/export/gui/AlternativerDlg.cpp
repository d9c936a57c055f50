/*
 * Lets the user choose export options and layer names, then a file, and starts the construction
 * export. AlternativerDlg reads the stored settings in its constructor, shows them in SetupWindow
 * and lets the user edit the controls alone; its public values change only when CmOk has accepted
 * every name. ExportDlg holds that dialog as a member and opens it on request, with the choice of
 * file type deciding whether options apply. EksporterKonstruksjon ties it together: it refuses
 * unsuitable projects first, shows the save dialog and passes the file and the chosen values to
 * EksporterTilFil.
 */
#include "project/export/gui/AlternativerDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/errors/ReadError.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "project/export/EksportFil.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/InputDialog.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/dialog/Kontroller.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sstream>

namespace {

// The same string id as the section of the layer definitions, so the dialog's settings and
// ".lagdef" files use one section name.
constexpr int kSeksjon = 6756;

// The id matters: the constructor finds the buttons again by it to connect them. The parent widget
// owns the button.
QPushButton* Knapp(QWidget* parent, int id, const char* tekst) {
    auto* b = new QPushButton(platform::toQt(tekst), parent);
    tkl::owl::SetControlId(b, id);
    return b;
}

QLineEdit* Felt(QWidget* parent, int id) { return new tkl::owl::TEditWithHelp(parent, id); }

std::string Tekst(const QLineEdit* e) { return platform::fromQt(e->text()); }

}  // namespace

// Loads the stored values into the members and builds the controls, which stay unfilled until
// SetupWindow.
AlternativerDlg::AlternativerDlg(QWidget* parent) : StandardDialog(parent, 21000) {
    setWindowTitle(platform::toQt(tkl::LoadStringA(21000)));
    const platform::Profile profil = InnstillingsProfil(kSeksjon);
    lagdefinisjoner = Lagdefinisjoner::Les(profil);
    valg = EksportAlternativer::Les(profil);

    const TallFormat* format = HentTallFormat(Profilnummer);
    glatting_ = LagAvkryssing(this, kGlatting, "&Glatting (utjevning av kurver)");
    paaskrift_ = LagAvkryssing(this, kPaaskrift, "&Påskrift av profilnummer, profilavstand:");
    // Width and decimals follow the station format, or 8 and 2 when there is none.
    avstand_ = new tkl::owl::TFloatEdit(this, kProfilavstand, format ? format->Bredde : 8, format ? format->Desimaler : 2);
    avstand_->SetKind(RoadFieldKind(Avstand));
    meter_ = LagEtikett(this, kMeter, "m");
    symbolikk_ = LagAvkryssing(this, kSymbolikk, "&Symbolikk (fallstreker og pelmerking)");
    flater_ = LagAvkryssing(this, kFlater, "&Flater");
    liste_ = new QTreeWidget(this);
    tkl::owl::SetControlId(liste_, kListe);
    liste_->setColumnCount(2);
    liste_->setHeaderLabels({platform::toQt(tkl::LoadStringA(21017)), platform::toQt(tkl::LoadStringA(21018))});
    liste_->setRootIsDecorated(false);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setAllColumnsShowFocus(true);
    // Always shown, because Kolonnebredder sets aside room for exactly one scroll bar.
    liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Kolonnebredder sets both widths itself, so the last column must not stretch on its own.
    liste_->header()->setStretchLastSection(false);
    liste_->setMinimumSize(440, 260);
    // eventFilter uses this to follow the list's size and to open the editing of a name with
    // Space.
    liste_->installEventFilter(this);
    liste_->viewport()->installEventFilter(this);
    venstre_ = Felt(this, kSuffiksVenstre);
    hoeyre_ = Felt(this, kSuffiksHoeyre);
    paaskriftLag_ = Felt(this, kPaaskriftLag);
    symbolikkLag_ = Felt(this, kSymbolikkLag);
    flatesuffiks_ = Felt(this, kFlatesuffiks);
    // The labels take their fields as an argument, so the fields must be created first.
    paaskriftTekst_ = LagEtikett(this, kPaaskriftTekst, "Pås&krift:", paaskriftLag_);
    symbolikkTekst_ = LagEtikett(this, kSymbolikkTekst, "S&ymbolikk:", symbolikkLag_);
    flatesuffiksTekst_ = LagEtikett(this, kFlatesuffiksTekst, "S&uffiks, flater:", flatesuffiks_);

    auto* valgGruppe = new QGroupBox(this);
    auto* vg = new QGridLayout(valgGruppe);
    vg->addWidget(glatting_, 0, 0, 1, 3);
    vg->addWidget(paaskrift_, 1, 0);
    vg->addWidget(avstand_, 1, 1);
    vg->addWidget(meter_, 1, 2);
    vg->addWidget(symbolikk_, 2, 0, 1, 3);
    vg->addWidget(flater_, 3, 0, 1, 3);
    vg->setColumnStretch(3, 1);

    auto* lagGruppe = new QGroupBox(this);
    auto* lg = new QGridLayout(lagGruppe);
    lg->addWidget(liste_, 0, 0, 1, 4);
    auto* listeknapper = new QHBoxLayout;
    listeknapper->addWidget(Knapp(this, kEndre, "&Endre"));
    listeknapper->addWidget(Knapp(this, kStandard, "S&tandard"));
    listeknapper->addStretch(1);
    listeknapper->addWidget(Knapp(this, kImport, "&Import..."));
    listeknapper->addWidget(Knapp(this, kLagre, "&Lagre..."));
    lg->addLayout(listeknapper, 1, 0, 1, 4);
    lg->addWidget(LagEtikett(this, 0, "Suffiks, side &v./h.:", venstre_), 2, 0);
    lg->addWidget(venstre_, 2, 1);
    lg->addWidget(hoeyre_, 2, 2);
    lg->addWidget(flatesuffiksTekst_, 3, 0);
    lg->addWidget(flatesuffiks_, 3, 1);
    lg->addWidget(paaskriftTekst_, 4, 0);
    lg->addWidget(paaskriftLag_, 4, 1, 1, 2);
    lg->addWidget(symbolikkTekst_, 5, 0);
    lg->addWidget(symbolikkLag_, 5, 1, 1, 2);
    lg->setColumnStretch(3, 1);

    auto* venstreSide = new QVBoxLayout;
    venstreSide->addWidget(valgGruppe);
    venstreSide->addWidget(lagGruppe, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstreSide, 1);
    hoved->addLayout(KnappeKolonne(this));

    // Smoothing is left out because no other control depends on it.
    for (QCheckBox* b : {paaskrift_, symbolikk_, flater_})
        QObject::connect(b, &QCheckBox::toggled, this, [this] { OppdaterAvhengige(); });
    QObject::connect(liste_, &QTreeWidget::itemDoubleClicked, this, [this] { Endre(); });
    liste_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click opens the editing directly instead of a menu. The row is made current first,
    // since Endre works on the current row; a click outside the rows does nothing.
    QObject::connect(liste_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QTreeWidgetItem* item = liste_->itemAt(p)) {
            liste_->setCurrentItem(item);
            Endre();
        }
    });
    // Must come after the buttons are made, since they are looked up by id, and the static_cast
    // relies on these four ids belonging to push buttons. Clicks go through EvCommand, so a button
    // and its command id take the same path.
    for (int id : {kEndre, kStandard, kImport, kLagre}) {
        auto* b = static_cast<QPushButton*>(tkl::owl::GetDlgItem(this, id));
        QObject::connect(b, &QPushButton::clicked, this, [this, id] { EvCommand(id); });
    }
}

void AlternativerDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    glatting_->setChecked(valg.glatting);
    paaskrift_->setChecked(valg.paaskrift);
    avstand_->SetValue(valg.profilavstand);
    symbolikk_->setChecked(valg.symbolikk);
    flater_->setChecked(valg.flater);
    Fyll(lagdefinisjoner);
    Kolonnebredder();
    // setChecked signals only a change of state. A box that already stands as stored sends
    // nothing, so the dependent fields are set here explicitly.
    OppdaterAvhengige();
}

// Puts a set of names into the controls and leaves lagdefinisjoner alone, so defaults or an
// imported file take effect only when the dialog is accepted. The row number is the slot, and
// SamleLagdefinisjoner reads the rows back by the same number, so the list must keep this order.
void AlternativerDlg::Fyll(const Lagdefinisjoner& d) {
    liste_->clear();
    for (int i = 0; i < 24; ++i) {
        // Giving the list as parent appends the row and hands over its ownership.
        auto* rad = new QTreeWidgetItem(liste_);
        rad->setText(0, platform::toQt(Vegprofil::TemakodeNavn(i)));
        rad->setText(1, platform::toQt(d.navn[static_cast<std::size_t>(i)]));
    }
    // Clearing the list also removed the current row, and without one Endre returns at once.
    liste_->setCurrentItem(liste_->topLevelItem(0));
    liste_->scrollToItem(liste_->topLevelItem(0));
    venstre_->setText(platform::toQt(d.navn[Lagdefinisjoner::kSuffiksVenstre]));
    hoeyre_->setText(platform::toQt(d.navn[Lagdefinisjoner::kSuffiksHoeyre]));
    paaskriftLag_->setText(platform::toQt(d.navn[Lagdefinisjoner::kPaaskrift]));
    symbolikkLag_->setText(platform::toQt(d.navn[Lagdefinisjoner::kSymbolikk]));
    flatesuffiks_->setText(platform::toQt(d.navn[Lagdefinisjoner::kSuffiksFlater]));
}

void AlternativerDlg::Kolonnebredder() {
    // The list's client width less one vertical scroll bar.
    const int bredde = liste_->width() - 2 * liste_->frameWidth() -
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste_);
    // Multiplying before dividing keeps the integer result from becoming 0. A width of 421 gives
    // 168 and 252; the rounding loses at most one pixel.
    liste_->setColumnWidth(0, bredde * 40 / 100);
    liste_->setColumnWidth(1, bredde * 60 / 100);
}

void AlternativerDlg::resizeEvent(QResizeEvent* e) {
    StandardDialog::resizeEvent(e);
    Kolonnebredder();
}

// Only enables and disables. A disabled field keeps its text, and SamleLagdefinisjoner still reads
// and tests it, so an invalid name there stops OK too.
void AlternativerDlg::OppdaterAvhengige() {
    const bool p = paaskrift_->isChecked();
    // The list type is spelled out because the controls have different classes and no common type
    // could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{avstand_, meter_, paaskriftLag_, paaskriftTekst_}) w->setEnabled(p);
    symbolikkLag_->setEnabled(symbolikk_->isChecked());
    symbolikkTekst_->setEnabled(symbolikk_->isChecked());
    flatesuffiks_->setEnabled(flater_->isChecked());
    flatesuffiksTekst_->setEnabled(flater_->isChecked());
}

// Reads all names from the controls, trimmed. The first invalid one throws XUgyldigLagnavn, so a
// caller gets either a complete valid set or nothing; the controls themselves are not changed.
Lagdefinisjoner AlternativerDlg::SamleLagdefinisjoner() const {
    Lagdefinisjoner d;
    for (int i = 0; i < 24; ++i)
        d.navn[static_cast<std::size_t>(i)] = SjekkLagnavn(platform::fromQt(liste_->topLevelItem(i)->text(1)));
    d.navn[Lagdefinisjoner::kSuffiksVenstre] = SjekkLagnavn(Tekst(venstre_));
    d.navn[Lagdefinisjoner::kSuffiksHoeyre] = SjekkLagnavn(Tekst(hoeyre_));
    d.navn[Lagdefinisjoner::kPaaskrift] = SjekkLagnavn(Tekst(paaskriftLag_));
    d.navn[Lagdefinisjoner::kSymbolikk] = SjekkLagnavn(Tekst(symbolikkLag_));
    d.navn[Lagdefinisjoner::kSuffiksFlater] = SjekkLagnavn(Tekst(flatesuffiks_));
    return d;
}

// The name is the text of the exception, already trimmed. The title is a string id, so that the
// box carries the heading of the action that failed.
void AlternativerDlg::VisUgyldig(const std::string& navn, int tittel) {
    platform::MessageBox(navn + "\n\n" + tkl::LoadStringA(21021), tkl::LoadStringA(tittel),
                         platform::MB_OK | platform::MB_ICONWARNING, this);
}

void AlternativerDlg::Endre() {
    QTreeWidgetItem* rad = liste_->currentItem();
    if (!rad) return;
    tkl::owl::TInputDialogEx dlg(this, tkl::LoadStringA(21019), platform::fromQt(rad->text(0)) + ":",
                                 platform::fromQt(rad->text(1)));
    if (dlg.Execute() != IDOK) return;
    try {
        // The name is tested before the row is set, so an invalid one leaves the old name
        // standing.
        rad->setText(1, platform::toQt(SjekkLagnavn(dlg.GetBuffer())));
    } catch (const XUgyldigLagnavn& e) {
        VisUgyldig(e.what(), 21020);
    }
}

// Resets the names and suffixes only; the check boxes and the label spacing keep their state.
void AlternativerDlg::Standard() { Fyll(Lagdefinisjoner::Standarder()); }

void AlternativerDlg::Lagre() {
    // Declared outside the try so that the last handler can see whether a file had been chosen
    // when the error came.
    std::filesystem::path fil;
    try {
        TSaveDlg dlg(this, tkl::LoadStringA(21100), {}, tkl::LoadStringA(21101), 0, "lagdef");
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
        fil = dlg.FileName();
        // The names are tested before the file is written, so an invalid one leaves the chosen
        // file untouched. The handler for XUgyldigLagnavn must stand before the one for
        // std::exception, its base class, which would otherwise catch it.
        const Lagdefinisjoner d = SamleLagdefinisjoner();
        // False means that a key write failed with errno set, so the error is raised at once,
        // before another call can change it.
        if (!d.SkrivFil(fil)) tkl::ThrowLastError();
    } catch (const TCustomOpenSaveDialog::XError& e) {
        platform::MessageBox(std::string(e.what()) + " (Error: " + std::to_string(e.Code()) + ")",
                             tkl::LoadStringA(21100), platform::MB_OK | platform::MB_ICONWARNING, this);
    } catch (const XUgyldigLagnavn& e) {
        VisUgyldig(e.what(), 21100);
    } catch (const std::exception& e) {
        // The file named, and why it cannot be written in the words of whoever refused
        // it (the open project's file is named as that).
        const std::string grunn = fil.empty() ? tkl::CannotWrite(e)
                                              : "Filen \"" + platform::shownPath(fil) +
                                                    "\" kan ikke skrives: " + tkl::ErrorCause(e) + ".";
        platform::MessageBox(tkl::LoadStringA(21102) + "\n" + grunn, tkl::LoadStringA(21100),
                             platform::MB_OK | platform::MB_ICONWARNING, this);
    }
}

void AlternativerDlg::Importer() {
    std::filesystem::path fil;
    try {
        TOpenDlg dlg(this, tkl::LoadStringA(21110), {}, tkl::LoadStringA(21101), 0, "lagdef");
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
        fil = dlg.FileName();
        if (!std::filesystem::exists(fil)) throw std::runtime_error("Filen finnes ikke.");
        // The file is read completely before Fyll runs, so a failure leaves the dialog's names as
        // they were, as the message below says. LesFil tests lengths, not characters; these are
        // tested when the names are gathered at OK or when saving.
        Fyll(Lagdefinisjoner::LesFil(fil));
    } catch (const TCustomOpenSaveDialog::XError& e) {
        platform::MessageBox(std::string(e.what()) + " (Error: " + std::to_string(e.Code()) + ")",
                             tkl::LoadStringA(21110), platform::MB_OK | platform::MB_ICONWARNING, this);
    } catch (const std::exception& e) {
        platform::MessageBox(tkl::LoadStringA(21111) + "\n" + readerror::InFile(fil, e) +
                                 "\n\nLagnavnene i dialogen er ikke endret.",
                             tkl::LoadStringA(21110), platform::MB_OK | platform::MB_ICONWARNING, this);
    }
}

// Gathers options and names into local values first. An invalid name returns with the dialog still
// open and the members unchanged.
void AlternativerDlg::CmOk() {
    EksportAlternativer a;
    a.paaskrift = paaskrift_->isChecked();
    a.profilavstand = avstand_->GetValue();
    a.glatting = glatting_->isChecked();
    a.symbolikk = symbolikk_->isChecked();
    a.flater = flater_->isChecked();
    Lagdefinisjoner d;
    try {
        d = SamleLagdefinisjoner();
    } catch (const XUgyldigLagnavn& e) {
        VisUgyldig(e.what(), 21020);
        return;
    }
    valg = a;
    lagdefinisjoner = d;
    // A settings file that cannot be written does not stop the export: it uses the
    // dialog's values.
    try {
        const platform::Profile profil = InnstillingsProfil(kSeksjon);
        // The options are written only when all the names were; the outcome of either does not
        // affect the closing below.
        if (d.Skriv(profil)) a.Skriv(profil);
    } catch (const std::exception&) {
    }
    CloseWindow(IDOK);
}

void AlternativerDlg::EvCommand(int id) {
    switch (id) {
        case IDOK: CmOk(); return;
        case kEndre: Endre(); return;
        case kStandard: Standard(); return;
        case kLagre: Lagre(); return;
        case kImport: Importer(); return;
        // Commands not handled here, such as Cancel, keep the base dialog's handling.
        default: StandardDialog::EvCommand(id);
    }
}

bool AlternativerDlg::eventFilter(QObject* o, QEvent* e) {
    // The list can change size through the layout, so its own resize event also recalculates the
    // columns. The event is then passed on as usual.
    if (o == liste_ && e->type() == QEvent::Resize) Kolonnebredder();
    if (o == liste_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        Endre();
        // Consumes the key, so the list does not also act on the Space.
        return true;
    }
    return StandardDialog::eventFilter(o, e);
}

// --- the export's save dialog --------------------------------------------------------

ExportDlg::ExportDlg(QWidget* parent)
    : EksportBaseDlg(parent, tkl::LoadStringA(21008), tkl::LoadStringA(21009), "dxf", kSeksjon, true),
      alternativer_(parent) {}

// The options dialog is a member, so the values accepted in it last as long as this dialog and are
// there for the export afterwards.
int ExportDlg::VisAlternativer() { return alternativer_.Execute(); }

std::string ExportDlg::Beskrivelse(const EksportAlternativer& v) {
    auto svar = [](bool b) { return tkl::LoadStringA(b ? 21011 : 21012); };
    std::ostringstream o;
    // The classic locale gives a decimal point and no digit grouping: 50.0 is shown as "50" and
    // 12.5 as "12.5".
    o.imbue(std::locale::classic());
    o << tkl::LoadStringA(21014) << ": " << svar(v.glatting) << ", " << tkl::LoadStringA(21013) << ": "
      << svar(v.paaskrift);
    if (v.paaskrift) o << " (" << v.profilavstand << " m)";
    o << ", " << tkl::LoadStringA(21015) << ": " << svar(v.symbolikk) << ", " << tkl::LoadStringA(21016) << ": "
      << svar(v.flater);
    return o.str();
}

std::string ExportDlg::GiAlternativtekst(int filterIndex) {
    // Only filter index 1 has a description; the other types show an empty text.
    return filterIndex == 1 ? Beskrivelse(alternativer_.valg) : std::string();
}

// Finds the type by the extension in the filter text instead of a fixed position, so the types may
// change order. An index outside the list gives false.
bool ExportDlg::ErLandXMLType(int index) const {
    const auto pairs = FilterPairs(GetData().filter);
    return index >= 0 && index < static_cast<int>(pairs.size()) &&
           eksport::Filtype(pairs[static_cast<std::size_t>(index)].second) == "xml";
}

bool ExportDlg::FileOk() {
    // The file's own extension chooses the writer, whatever type is chosen.
    const QStringList filer = Dialog() ? Dialog()->selectedFiles() : QStringList();
    // With "vei.xml" typed while the DXF type is chosen, the name decides and the file counts as
    // LandXML. The chosen type is used only when no file is selected.
    const bool landXML = filer.isEmpty() ? ErLandXMLType(CurrentTypeIndex())
                                         : eksport::Filtype(platform::fromQtPath(filer.front())) == "xml";
    // A LandXML file is accepted here without the base dialog's FileOk, which the other files go
    // through.
    if (landXML) return true;
    return EksportBaseDlg::FileOk();
}

void ExportDlg::TypeChanged(int index) {
    EksportBaseDlg::TypeChanged(index);
    OppdaterAlternativknapp();
}

void ExportDlg::SetupDialog() {
    EksportBaseDlg::SetupDialog();
    // No type change has been reported when the dialog opens, so the button is matched to the
    // initial type here.
    OppdaterAlternativknapp();
}

void ExportDlg::OppdaterAlternativknapp() {
    // The LandXML writer takes neither layer names nor drawing options, so the button is disabled
    // for that type. Without a button there is nothing to do.
    if (QPushButton* knapp = AlternativKnapp()) knapp->setEnabled(!ErLandXMLType(CurrentTypeIndex()));
}

// Returns false only when the save dialog is not accepted; refusals and failures are thrown. The
// pointers in g must stay valid for the whole call, since g is a copy of the pointers and not of
// the project's parts.
bool EksporterKonstruksjon(QWidget* parent, konstruksjon::Grunnlag g,
                           const std::function<konstruksjon::LandXMLInfo()>& info) {
    // Both refusals come before the dialog, so the user does not choose a file in vain. The
    // clothoid test runs first and therefore needs its own null check.
    if (g.kurvatur && g.kurvatur->HarKlotoide()) throw std::runtime_error(tkl::LoadStringA(21025));
    // A project without its construction calculation is not computed either.
    if (!g.beregning || !g.tabell || !g.kurvatur || !g.normalprofil || !g.beregning->ErBeregnet())
        throw std::runtime_error(konstruksjon::IkkeBeregnetTekst(g));
    ExportDlg dlg(parent);
    if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return false;
    const TallFormat* format = HentTallFormat(Profilnummer);
    // The file's extension selects the writer. The station decimals are used for the KOF point
    // names, with 2 when there is no station format.
    konstruksjon::EksporterTilFil(dlg.FileName(), g, dlg.Alternativer().lagdefinisjoner, dlg.Alternativer().valg,
                                  format ? format->Desimaler : 2, info);
    return true;
}
