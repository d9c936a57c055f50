/*
 * Builds the property sheet that edits a print job's title block: its texts, its list of revisions
 * and the look of its drawer. The free functions at the top turn a place in one or more title
 * blocks into a text kind that measures how much of a text gets printed there, and the edits of
 * the pages and of the revision dialog carry such kinds. The pages share one info object and one
 * title block, both held by reference. The contents page and the drawing options collect their
 * values in controls and write them back on apply, while the revision page changes the info as
 * soon as a dialog is accepted or a row deleted. Each page is constructed first and filled later
 * in its set-up step.
 */
#include "printing/gui/TittelfeltDialog.h"
#include "core/gui/NumberFieldKinds.h"
#include "core/gui/TextFieldKinds.h"

#include "platform/Text.h"
#include "platform/gui/QtDC.h"
#include "printing/job/Utskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "project/admin/gui/AdmInfoDialog.h"
#include "project/document/Parsell.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/TextFields.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/dialog/Kontroller.h"

#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Every text of the title block is a text of the project: it holds what a project's
// line holds, refused in words past it, never cut.
QLineEdit* Redigering(QWidget* parent, int id) {
    // The plain project kind is only a start: where the field is printed in a title block, the
    // caller replaces it with a measuring kind.
    auto* felt = new tkl::owl::TEditWithHelp(parent, id);
    tkl::owl::SetTextKind(felt, ProjectTextKind());
    return felt;
}

// The place of a text of the title block.
Tittelfeltplass Plassen(TittelfeltTegner::Tekstfelt felt) {
    // The field is captured by value and the place looked up anew at each call, so it follows the
    // title block as it is when the text is measured.
    return [felt](const TittelfeltTegner& t, platform::DC& dc) { return t.GiPlass(dc, felt); };
}

}  // namespace

// Null entries are dropped first, so a caller may pass a title block it does not have; if none is
// left the result is the plain project kind with no measuring. Otherwise the kind keeps the raw
// pointers, and the title blocks must live as long as any edit that carries it.
tkl::owl::TextKind Tittelfelttekst(std::vector<const TittelfeltTegner*> tittelfelt, Tittelfeltplass plass,
                                   std::function<std::string()> etter) {
    tkl::owl::TextKind kind = ProjectTextKind();
    std::erase(tittelfelt, nullptr);
    if (tittelfelt.empty()) return kind;
    kind.where = "i tittelfeltet";
    // Runs each time a text is measured, long after this function has returned, which is why the
    // list, the place and the tail are moved into the lambda instead of being referred to.
    kind.shown = [tittelfelt = std::move(tittelfelt), plass = std::move(plass),
                  etter = std::move(etter)](const std::string& tekst) -> std::uint64_t {
        // Measured as a printer lays the type: 600 dots to the inch, in tenths of a
        // millimetre.
        QImage flate(8, 8, QImage::Format_ARGB32_Premultiplied);
        // 600 dots per inch divided by 0.0254 metres per inch is 23622 dots per metre. The
        // resolution has to be set before the QtDC is made on the image.
        flate.setDotsPerMeterX(23622);
        flate.setDotsPerMeterY(23622);
        platform::QtDC dc(flate, platform::DT_RASPRINTER);
        dc.SetMapMode(platform::MM_LOMETRIC);
        // The tail is asked for at each measurement, since it can depend on controls that have
        // changed since the last one.
        const std::string hale = etter ? etter() : std::string();
        // Starting at the text's own length caps the answer there, so the tail is measured but
        // never counted: for "T-100" with the tail "-12" eight characters are laid out and at most
        // 5 are returned.
        std::uint64_t vist = tekst.size();
        // The title block with the least room decides: if one shows 20 characters and another 14,
        // the answer is 14.
        for (const TittelfeltTegner* t : tittelfelt)
            vist = std::min<std::uint64_t>(vist, TittelfeltTegner::VisteTegn(dc, plass(*t, dc), tekst + hale));
        return vist;
    };
    return kind;
}

// The returned function builds a kind for one text at a time. It keeps the list and passes a copy
// on each call, so it can be asked for all the texts in turn.
AdmInfoTekstarter TittelfeltetsAdmInfoTekster(std::vector<const TittelfeltTegner*> tittelfelt) {
    return [tittelfelt = std::move(tittelfelt)](AdmInfoTekst tekst) {
        using F = TittelfeltTegner::Tekstfelt;
        // The starting value also serves an enum value that the switch does not list.
        F felt = F::kProsjektnavn;
        switch (tekst) {
        case AdmInfoTekst::kNavn: felt = F::kProsjektnavn; break;
        case AdmInfoTekst::kNummer: felt = F::kProsjektnummer; break;
        case AdmInfoTekst::kAnsvarlig: felt = F::kProsjektansvarlig; break;
        case AdmInfoTekst::kSaksbehandler: felt = F::kSaksbehandler; break;
        case AdmInfoTekst::kOppdragsgiver: felt = F::kOppdragsgiver; break;
        case AdmInfoTekst::kKonsulent: felt = F::kKonsulent; break;
        }
        // No tail is passed, so these texts are measured exactly as typed.
        return Tittelfelttekst(tittelfelt, Plassen(felt));
    };
}

// The list is empty when the project's drawings are not a UtskriftBatch, and places in the batch
// without a job are skipped. The pointers lead into the jobs' own drawers, so they hold only as
// long as those jobs do.
std::vector<const TittelfeltTegner*> ProsjektetsTittelfelt(const Parsell& parsell) {
    std::vector<const TittelfeltTegner*> tittelfelt;
    if (const auto* batch = dynamic_cast<const UtskriftBatch*>(&parsell.GiTegninger()))
        for (std::size_t i = 0; i < batch->Antall(); ++i)
            if (const Utskrift* jobb = batch->GiJobb(i)) tittelfelt.push_back(&jobb->GiTegner().tittelfelt);
    return tittelfelt;
}

namespace {

// The kind of a text the drawing's title block prints in the field `felt`.
tkl::owl::TextKind Datafelt(const TittelfeltTegner* tittelfelt, TittelfeltTegner::Tekstfelt felt,
                            std::function<std::string()> etter = {}) {
    // A null title block goes into the list as it is; Tittelfelttekst drops it and gives the plain
    // project kind.
    return Tittelfelttekst({tittelfelt}, Plassen(felt), std::move(etter));
}

// A title edit in which Enter starts a new line and Tab moves on.
class TittelEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
};

}  // namespace

// Uses the locale of the system, not the application's default locale. The text is cut to at most
// 31 bytes; a shorter one passes unchanged.
std::string IDagKortDato() {
    const QString s = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    return platform::fromQt(s).substr(0, 31);
}

// ---------------------------------------------------------------- TInnholdPage

TInnholdPage::TInnholdPage(StandardPropertySheet* sheet, UtskriftInfo& info, Utskrift* jobb,
                           const TittelfeltTegner* tittelfelt)
    : StandardPropertyPage(sheet, kRessurs, "Innhold"), info_(info), jobb_(jobb), tittelfelt_(tittelfelt) {
    // The controls are made before the layouts, because each label below is given the control it
    // belongs to. They stay empty until SetupWindow fills them from the info.
    tittel_ = new TittelEdit(this);
    tittel_->setTabChangesFocus(true);
    tkl::owl::SetControlId(tittel_, kTittel);
    // The title keeps the plain project kind; unlike the fields below it is not measured against
    // the title block.
    tkl::owl::SetTextKind(tittel_, ProjectTextKind());
    // Room for three lines of text in the current font, plus 12 pixels.
    tittel_->setFixedHeight(tittel_->fontMetrics().lineSpacing() * 3 + 12);
    tegningsnummer_ = Redigering(this, kTegningsnummer);
    sidenummerPaa_ = LagAvkryssing(this, kSidenummerPaa, "&Sidenr., start:");
    foersteSidenummer_ = new tkl::owl::TFloatSpinEdit(this, kFoersteSidenummer, 3, 0, 1, 0);
    tegnetAv_ = Redigering(this, kTegnetAv);
    sidemannskontroll_ = Redigering(this, kSidemannskontroll);
    revisjon_ = Redigering(this, kRevisjon);
    dato_ = Redigering(this, kDato);
    // The drawing number is drawn with "-" and the page number after it where page
    // numbers are on (the first page's, as typed).
    using F = TittelfeltTegner::Tekstfelt;
    // Replaces the kind set by Redigering. The tail reads the check box and the number when the
    // text is measured, not now, so it follows what the user has changed since. Capturing the page
    // is sound because the edit is its child.
    tkl::owl::SetTextKind(tegningsnummer_, Datafelt(tittelfelt, F::kTegningsnummer, [this] {
                              if (!sidenummerPaa_->isChecked()) return std::string();
                              const std::optional<double> n = foersteSidenummer_->Value();
                              // With 12 typed the tail is "-12". An empty field or a number
                              // outside 1 to 999 gives no tail, and the drawing number is then
                              // measured alone.
                              return n && *n >= 1 && *n <= 999 ? "-" + std::to_string(std::lround(*n)) : std::string();
                          }));
    // These four are measured without a tail, each at its own place in the title block.
    tkl::owl::SetTextKind(revisjon_, Datafelt(tittelfelt, F::kRevisjon));
    tkl::owl::SetTextKind(tegnetAv_, Datafelt(tittelfelt, F::kTegnetAv));
    tkl::owl::SetTextKind(sidemannskontroll_, Datafelt(tittelfelt, F::kSidemannskontroll));
    tkl::owl::SetTextKind(dato_, Datafelt(tittelfelt, F::kDato));
    QPushButton* idag = LagKnapp(this, kIDag, "I dag");
    QPushButton* adm = LagKnapp(this, kAdmInfo, "Administrativ &info...");

    auto* detaljer = new QGroupBox(platform::toQt("Detaljer"), this);
    auto* g = new QGridLayout(detaljer);
    g->addWidget(LagEtikett(this, 0, "Tegning&nr.:", tegningsnummer_), 0, 0);
    g->addWidget(tegningsnummer_, 0, 1);
    g->addWidget(sidenummerPaa_, 0, 2);
    g->addWidget(foersteSidenummer_, 0, 3);
    g->addWidget(LagEtikett(this, 0, "Tegnet &av:", tegnetAv_), 1, 0);
    g->addWidget(tegnetAv_, 1, 1);
    g->addWidget(LagEtikett(this, 0, "Sidemanns&kontr.:", sidemannskontroll_), 1, 2);
    g->addWidget(sidemannskontroll_, 1, 3);
    g->addWidget(LagEtikett(this, 0, "&Rev.:", revisjon_), 2, 0);
    g->addWidget(revisjon_, 2, 1);
    g->addWidget(LagEtikett(this, 0, "Dat&o:", dato_), 2, 2);
    auto* d = new QHBoxLayout;
    d->addWidget(dato_, 1);
    d->addWidget(idag);
    g->addLayout(d, 2, 3);

    auto* v = new QVBoxLayout(this);
    v->addWidget(LagEtikett(this, 0, "&Tegningstittel:", tittel_));
    v->addWidget(tittel_);
    v->addWidget(detaljer);
    auto* r = new QHBoxLayout;
    r->addStretch(1);
    r->addWidget(adm);
    v->addLayout(r);
    v->addStretch(1);

    // clicked comes from the user's clicks and not from setChecked, so code that sets the box has
    // to call CmSidenummer itself, as SetupWindow does.
    connect(sidenummerPaa_, &QCheckBox::clicked, this, [this] { CmSidenummer(); });
    connect(idag, &QPushButton::clicked, this, [this] { CmIDag(); });
    connect(adm, &QPushButton::clicked, this, [this] { CmAdmInfo(); });
}

// Copies the info into the controls. The number's range and kind are set before its value, and the
// enabled state is brought up to date last, when the check box has its final value.
void TInnholdPage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    foersteSidenummer_->SetRange(1, 999, 1);
    // A whole number of the kind of counts, named as what it is in the refusals.
    tkl::owl::TFloatEdit::Kind sidenummer = RoadFieldKind(PSL::RoadQuantity::Count);
    sidenummer.name = "sidenummeret";
    foersteSidenummer_->SetKind(std::move(sidenummer));
    tittel_->setPlainText(platform::toQtLines(info_.GiTittel()));
    tegningsnummer_->setText(platform::toQt(info_.GiTegningsnummer()));
    // The info has no separate switch for page numbers: a first page number of 0 means none. The
    // box is then unchecked and the number left empty instead of showing 0.
    const bool paa = info_.GiFoersteSidenummer() > 0;
    sidenummerPaa_->setChecked(paa);
    if (paa) foersteSidenummer_->SetValue(info_.GiFoersteSidenummer());
    else foersteSidenummer_->clear();
    revisjon_->setText(platform::toQt(info_.GiRevisjon()));
    dato_->setText(platform::toQt(info_.GiDato()));
    tegnetAv_->setText(platform::toQt(info_.GiTegnetAv()));
    sidemannskontroll_->setText(platform::toQt(info_.GiSidemannskontroll()));
    CmSidenummer();
}

// Disabling the field does not clear it, so a number typed earlier is still there when the box is
// checked again. Apply ignores it while the box is unchecked.
void TInnholdPage::CmSidenummer() { foersteSidenummer_->EnableWindow(sidenummerPaa_->isChecked()); }

// Changes the edit only; the info gets the date on Apply.
void TInnholdPage::CmIDag() { dato_->setText(platform::toQt(IDagKortDato())); }

// The job's info is chosen only when the page's own info has no owner and a job was given. With an
// owner, or with neither, the page's info is used.
UtskriftInfo& TInnholdPage::ProsjektInfo() { return !info_.GiEier() && jobb_ ? jobb_->GiInfo() : info_; }

// The dialog works on a copy, so any answer but OK leaves the project's information as it was. The
// copy is declared before the sheet and therefore outlives it.
void TInnholdPage::CmAdmInfo() {
    AdmInfo kopi = ProsjektInfo().GiAdmInfo();
    // Every drawing of the project prints these texts, this one with the block the
    // sheet shows.
    std::vector<const TittelfeltTegner*> tittelfelt{tittelfelt_};
    // The project's title blocks can be found only through an owning job that has a Parsell;
    // without one, the sheet's own block is measured alone. That block may also turn up among the
    // project's, which merely measures it twice and does not change the smallest count.
    if (const Utskrift* jobb = ProsjektInfo().GiEier(); jobb && jobb->GiParsell())
        for (const TittelfeltTegner* t : ProsjektetsTittelfelt(*jobb->GiParsell())) tittelfelt.push_back(t);
    auto ark = OpprettAdmInfoDialog(this, kopi, TittelfeltetsAdmInfoTekster(std::move(tittelfelt)));
    const int svar = ark->Execute();
    if (svar == StandardDialog::IDOK) ProsjektInfo().SettAdmInfo(kopi);
    // Passed on for every answer, not just OK.
    PostDialogChain(this, kAdmInfo, svar);
}

// A page that was never set up still has empty controls, and writing them back would wipe the
// texts in the info. It therefore reports success and writes nothing.
bool TInnholdPage::Apply() {
    if (!IsSetUp()) return true;
    info_.SettTittel(platform::fromQtLines(tittel_->toPlainText()));
    info_.SettTegningsnummer(platform::fromQt(tegningsnummer_->text()));
    // 0 stays when the box is unchecked, which SetupWindow reads back as no page numbers.
    int foerste = 0;
    if (sidenummerPaa_->isChecked()) {
        const double v = foersteSidenummer_->GetValue();
        // The finite test comes before the cast, since converting NaN or infinity to int is
        // undefined. A fraction is dropped: 12.7 becomes 12.
        foerste = std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0;
    }
    info_.SettFoersteSidenummer(foerste);
    info_.SettRevisjon(platform::fromQt(revisjon_->text()));
    info_.SettDato(platform::fromQt(dato_->text()));
    info_.SettTegnetAv(platform::fromQt(tegnetAv_->text()));
    info_.SettSidemannskontroll(platform::fromQt(sidemannskontroll_->text()));
    // The values are now in the info and Cancel can no longer take them back.
    if (Sheet()) Sheet()->CancelToClose();
    return StandardPropertyPage::Apply();
}

// ---------------------------------------------------------------- TRevisjonDlg

TRevisjonDlg::TRevisjonDlg(QWidget* parent, Revisjon& revisjon, const TittelfeltTegner* tittelfelt)
    : StandardDialog(parent, kRessurs), revisjon_(revisjon) {
    setWindowTitle(platform::toQt("Revisjon"));
    // Field i of the dialog, of kFelter and of the revision's texts is the same one, so the three
    // must keep one order; the layout below and the handlers rely on these indexes.
    for (int i = 0; i < Revisjon::kAntallFelt; ++i) {
        QLineEdit* felt = Redigering(this, kFelter[i]);
        // Each text in its cell of the revision table; every row's cells are alike.
        tkl::owl::SetTextKind(felt, Tittelfelttekst({tittelfelt}, [i](const TittelfeltTegner& t, platform::DC&) {
                                  return t.GiRevisjonsplass(i, 0);
                              }));
        felt_[static_cast<std::size_t>(i)] = felt;
    }
    auto* f = new QFormLayout;
    auto* rev = new QHBoxLayout;
    // The first two fields share one row and one label.
    rev->addWidget(felt_[0]);
    rev->addWidget(felt_[1]);
    f->addRow(LagEtikett(this, 0, "&Rev./Ant.:", felt_[0]), rev);
    auto* dato = new QHBoxLayout;
    dato->addWidget(felt_[2], 1);
    QPushButton* idag = LagKnapp(this, kIDag, "I dag");
    dato->addWidget(idag);
    f->addRow(LagEtikett(this, 0, "&Dato:", felt_[2]), dato);
    f->addRow(LagEtikett(this, 0, "&Endring:", felt_[3]), felt_[3]);
    f->addRow(LagEtikett(this, 0, "Tegnet &av:", felt_[4]), felt_[4]);
    f->addRow(LagEtikett(this, 0, "&Saks.b.:", felt_[5]), felt_[5]);
    f->addRow(LagEtikett(this, 0, "Sidem.&k.:", felt_[6]), felt_[6]);
    f->addRow(LagEtikett(this, 0, "&Prosj.a.:", felt_[7]), felt_[7]);
    auto* knapper = new QDialogButtonBox(this);
    QPushButton* ok = knapper->addButton(QDialogButtonBox::Ok);
    ok->setText(platform::toQt("OK"));
    // EvCommand looks for this id before it copies the texts back.
    tkl::owl::SetControlId(ok, IDOK);
    ok->setDefault(true);
    QPushButton* avbryt = knapper->addButton(QDialogButtonBox::Cancel);
    avbryt->setText(platform::toQt("Avbryt"));
    tkl::owl::SetControlId(avbryt, IDCANCEL);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(knapper);
    felt_[3]->setMinimumWidth(260);
    // Sent through EvCommand like the dialog's other commands, where it is handled without closing
    // the dialog.
    connect(idag, &QPushButton::clicked, this, [this] { EvCommand(kIDag); });
}

// Nothing is written to the revision here; the edits are the working copy until OK.
void TRevisjonDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    for (int i = 0; i < Revisjon::kAntallFelt; ++i)
        felt_[static_cast<std::size_t>(i)]->setText(platform::toQt(revisjon_.tekst[static_cast<std::size_t>(i)]));
}

// The date button is dealt with here and returns, so the base class never sees it. On OK the texts
// must be copied before the base class handles the command, so that the caller finds them when
// Execute returns. Any other command leaves the revision untouched.
void TRevisjonDlg::EvCommand(int id) {
    if (id == kIDag) {
        felt_[2]->setText(platform::toQt(IDagKortDato()));
        return;
    }
    if (id == IDOK)
        for (int i = 0; i < Revisjon::kAntallFelt; ++i)
            revisjon_.tekst[static_cast<std::size_t>(i)] = platform::fromQt(felt_[static_cast<std::size_t>(i)]->text());
    StandardDialog::EvCommand(id);
}

// ---------------------------------------------------------------- TRevisjonPage

TRevisjonPage::TRevisjonPage(StandardPropertySheet* sheet, UtskriftInfo& info, const TittelfeltTegner* tittelfelt)
    : StandardPropertyPage(sheet, kRessurs, "Revisjoner"), info_(info), tittelfelt_(tittelfelt) {
    liste_ = new QTreeWidget(this);
    tkl::owl::SetControlId(liste_, kListe);
    liste_->setRootIsDecorated(false);
    // One row at most can be selected, which Valgt relies on.
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A fixed header keeps the columns as they are set up. The rows too must stay in the order
    // FyllListe gives them, because the handlers compute a revision's index from its row number.
    liste_->header()->setSectionsClickable(false);
    liste_->header()->setSectionsMovable(false);
    liste_->setColumnCount(5);
    liste_->setMinimumSize(420, 220);
    QPushButton* ny = LagKnapp(this, kNy, "&Ny");
    QPushButton* slett = LagKnapp(this, kSlett, "&Slett");
    QPushButton* endre = LagKnapp(this, kEndre, "&Endre");
    auto* v = new QVBoxLayout(this);
    v->addWidget(liste_, 1);
    auto* r = new QHBoxLayout;
    r->addStretch(1);
    r->addWidget(ny);
    r->addWidget(slett);
    r->addWidget(endre);
    v->addLayout(r);
    connect(ny, &QPushButton::clicked, this, [this] { CmNy(); });
    connect(slett, &QPushButton::clicked, this, [this] { CmSlett(); });
    connect(endre, &QPushButton::clicked, this, [this] { CmEndre(); });
    // A double click on the empty last row does nothing, since CmEndre turns that row away.
    connect(liste_, &QTreeWidget::itemDoubleClicked, this, [this] { CmEndre(); });
}

void TRevisjonPage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    // The column widths are worked out once from the width at set-up and are not recomputed here
    // when the page is resized.
    const int w = liste_->viewport()->width();
    // One column: the id of its title string, its share of the width and whether its title is set
    // to the right.
    struct Kolonne {
        int streng;
        int andel;
        bool hoeyre;
    };
    const Kolonne kolonner[] = {{3301, 25, true}, {3302, 25, true}, {3303, 48, false}, {3304, 90, false}, {3309, 50, false}};
    QStringList titler;
    for (const Kolonne& k : kolonner) titler << platform::toQt(tkl::LoadStringA(k.streng));
    liste_->setHeaderLabels(titler);
    for (int i = 0; i < 5; ++i) {
        // The multiplication comes first so that integer division loses less than a pixel: in a
        // width of 474 the fourth column gets 474 * 90 / 237 = 180.
        liste_->setColumnWidth(i, w * kolonner[i].andel / 237);
        liste_->headerItem()->setTextAlignment(i, kolonner[i].hoeyre ? Qt::AlignRight : Qt::AlignLeft);
    }
    FyllListe();
}

// The empty row goes in first and each revision is then put on top, so revisions A, B, C are shown
// as C, B, A and the empty row. With n revisions, row s is revision n - 1 - s and row n is the
// empty one. Clearing deletes the items and with them the selection, so the handlers select a row
// again afterwards.
void TRevisjonPage::FyllListe() {
    liste_->clear();
    liste_->addTopLevelItem(new QTreeWidgetItem(QStringList{QString()}));
    for (const Revisjon& r : info_.GiRevisjoner()) {
        const auto& t = r.tekst;
        // The slashes stay when signatures are missing, so each keeps its position: only "AB" as
        // the first gives "AB///".
        const std::string signaturer = t[Revisjon::kTegnetAv] + "/" + t[Revisjon::kSaksbehandler] + "/" +
                                       t[Revisjon::kSidemannskontroll] + "/" + t[Revisjon::kProsjektansvarlig];
        auto* rad = new QTreeWidgetItem(QStringList{platform::toQt(t[Revisjon::kRev]), platform::toQt(t[Revisjon::kAntall]),
                                                    platform::toQt(t[Revisjon::kDato]), platform::toQt(t[Revisjon::kEndring]),
                                                    platform::toQt(signaturer)});
        rad->setTextAlignment(0, Qt::AlignRight);
        rad->setTextAlignment(1, Qt::AlignRight);
        liste_->insertTopLevelItem(0, rad);
    }
}

// The result may also be the empty last row, whose number equals the count of revisions; callers
// that need a real revision must check for it.
int TRevisjonPage::Valgt() const {
    const QList<QTreeWidgetItem*> valgt = liste_->selectedItems();
    if (valgt.isEmpty()) return -1;
    return liste_->indexOfTopLevelItem(valgt.front());
}

// A row outside the list gives a null item and leaves the selection alone.
void TRevisjonPage::Velg(int rad) {
    QTreeWidgetItem* item = liste_->topLevelItem(rad);
    if (!item) return;
    liste_->setCurrentItem(item);
    item->setSelected(true);
    liste_->scrollToItem(item);
}

// Called after each change that has already reached the info.
void TRevisjonPage::Endret() {
    if (Sheet()) Sheet()->CancelToClose();
}

// The new revision takes the selected row and pushes that one down. With 3 revisions and row 1
// selected it goes in at index 3 - 1 = 2, which is row 1 once the list has been refilled. The
// empty row gives index 0, the oldest place, and no selection counts as row 0, giving index 3, the
// newest.
void TRevisjonPage::CmNy() {
    const int n = static_cast<int>(info_.GiRevisjoner().size());
    const int m = std::max(Valgt(), 0);
    Revisjon ny;
    TRevisjonDlg dlg(this, ny, tittelfelt_);
    const int svar = dlg.Execute();
    if (svar == StandardDialog::IDOK) {
        info_.SettInnRevisjon(static_cast<std::size_t>(n - m), ny);
        FyllListe();
        Velg(m);
        Endret();
    }
    PostDialogChain(this, kNy, svar);
}

// Deletes without asking. No selection and the empty row are ignored. With 3 revisions, row 0 is
// index 2.
void TRevisjonPage::CmSlett() {
    const int n = static_cast<int>(info_.GiRevisjoner().size());
    const int s = Valgt();
    if (s < 0 || s >= n) return;
    info_.SlettRevisjon(static_cast<std::size_t>(n - 1 - s));
    FyllListe();
    // The same row number now holds the next older revision, or the empty row when the oldest was
    // deleted.
    Velg(s);
    Endret();
}

// Edits a copy, so the list and the info change only when the dialog is accepted. The index is
// worked out as in CmSlett, and the revision keeps its row.
void TRevisjonPage::CmEndre() {
    const int n = static_cast<int>(info_.GiRevisjoner().size());
    const int s = Valgt();
    if (s < 0 || s >= n) return;
    Revisjon kopi = info_.GiRevisjoner()[static_cast<std::size_t>(n - 1 - s)];
    TRevisjonDlg dlg(this, kopi, tittelfelt_);
    const int svar = dlg.Execute();
    if (svar == StandardDialog::IDOK) {
        info_.EndreRevisjon(static_cast<std::size_t>(n - 1 - s), kopi);
        FyllListe();
        Velg(s);
        Endret();
    }
    PostDialogChain(this, kEndre, svar);
}

// There is nothing to copy: the info already holds the revisions.
bool TRevisjonPage::Apply() {
    Endret();
    return StandardPropertyPage::Apply();
}

// ---------------------------------------------------------------- TTegnealternativerPage

TTegnealternativerPage::TTegnealternativerPage(StandardPropertySheet* sheet, TittelfeltTegner& tittelfelt)
    : TegnerPage(sheet, kRessurs, tittelfelt, "Tegnealternativer") {
    // Makes a font control and files it under its id. SkrivTilDialog and LesFraDialog look the
    // controls up with the map's operator[], which yields a null pointer for an id not filed here,
    // so each id they use must be made in this constructor.
    auto skrift = [this](int id) {
        auto* c = new SkriftControl(this, id, Skrift());
        skrifter_[id] = c;
        return c;
    };
    // The same for pens, in a map of their own.
    auto penn = [this](int id) {
        auto* c = new PennControl(this, id, Penn());
        penner_[id] = c;
        return c;
    };
    auto* skrifttyper = new QGroupBox(platform::toQt("Skrift&typer"), this);
    auto* s = new QFormLayout(skrifttyper);
    const std::pair<int, const char*> fonter[] = {{kOppdragsgiver, "Oppdragsgiver:"}, {kProsjektnavn, "Prosjektnavn:"},
                                                  {kTittel, "Tegningstittel:"},       {kKonsulentnavn, "Konsulentnavn:"},
                                                  {kKonsulentdetaljer, "Konsulentdetaljer:"}, {kFelttittel, "Felttittel:"},
                                                  {kFeltdata, "Feltdata:"}};
    for (const auto& [id, tekst] : fonter) {
        SkriftControl* c = skrift(id);
        s->addRow(LagEtikett(this, 0, tekst, c), c);
    }
    auto* streker = new QGroupBox(platform::toQt("Strektyper og fyll"), this);
    auto* l = new QGridLayout(streker);
    PennControl* skillestrek = penn(kSkillestrek);
    PennControl* ramme = penn(kRamme);
    bakgrunnPaa_ = LagAvkryssing(this, kBakgrunnPaa, "&Bakgrunn:");
    // Starts with a default fill; the title block's own comes with SkrivTilDialog.
    bakgrunn_ = new FyllControl(this, kBakgrunn, Fyll());
    l->addWidget(LagEtikett(this, 0, "&Skillestrek:", skillestrek), 0, 0);
    l->addWidget(skillestrek, 0, 1);
    l->addWidget(LagEtikett(this, 0, "Ra&mme:", ramme), 1, 0);
    l->addWidget(ramme, 1, 1);
    l->addWidget(bakgrunnPaa_, 2, 0);
    l->addWidget(bakgrunn_, 2, 1);

    auto* rev = new QGroupBox(platform::toQt("Revisjons&felt"), this);
    auto* r = new QGridLayout(rev);
    revisjonsfelt_ = LagAvkryssing(this, kRevisjonsfelt, "Tegn revisjonsfelt.");
    PennControl* revstrek = penn(kRevisjonsstrek);
    SkriftControl* revtittel = skrift(kRevisjonstittel);
    SkriftControl* revdata = skrift(kRevisjonsdata);
    r->addWidget(revisjonsfelt_, 0, 0, 1, 2);
    // These three labels have ids of their own, unlike the others on the page, so that
    // OppdaterTilstand can disable them together with their controls.
    r->addWidget(LagEtikett(this, kRevisjonsstrekTekst, "Skillestrek:", revstrek), 1, 0);
    r->addWidget(revstrek, 1, 1);
    r->addWidget(LagEtikett(this, kRevisjonstittelTekst, "Felttittel:", revtittel), 2, 0);
    r->addWidget(revtittel, 2, 1);
    r->addWidget(LagEtikett(this, kRevisjonsdataTekst, "Feltdata:", revdata), 3, 0);
    r->addWidget(revdata, 3, 1);

    auto* hoeyre = new QVBoxLayout;
    hoeyre->addWidget(streker);
    hoeyre->addWidget(rev);
    hoeyre->addStretch(1);
    // Room for the presets button in the bottom-right corner.
    hoeyre->addSpacing(26);
    auto* h = new QHBoxLayout(this);
    h->addWidget(skrifttyper);
    h->addLayout(hoeyre);
    // Only the user's clicks arrive here; SkrivTilDialog calls OppdaterTilstand itself after
    // setting the boxes.
    connect(revisjonsfelt_, &QCheckBox::clicked, this, [this] { OppdaterTilstand(); });
    connect(bakgrunnPaa_, &QCheckBox::clicked, this, [this] { OppdaterTilstand(); });
}

// Disabled controls keep their values, and LesFraDialog reads them all the same, so switching the
// revision table or the background off does not lose its fonts, pen or fill.
void TTegnealternativerPage::OppdaterTilstand() {
    const bool rev = revisjonsfelt_->isChecked();
    for (int id : {kRevisjonsstrekTekst, kRevisjonsstrek, kRevisjonstittelTekst, kRevisjonstittel, kRevisjonsdataTekst,
                   kRevisjonsdata})
        EnableDlgItem(id, rev);
    EnableDlgItem(kBakgrunn, bakgrunnPaa_->isChecked());
}

// Works on the object passed in, not on the page's own. It must be a TittelfeltTegner, since the
// cast to a reference throws std::bad_cast for anything else.
void TTegnealternativerPage::SkrivTilDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<TittelfeltTegner&>(objekt);
    skrifter_[kOppdragsgiver]->SettSkrift(t.oppdragsgiverSkrift);
    skrifter_[kProsjektnavn]->SettSkrift(t.prosjektnavnSkrift);
    skrifter_[kTittel]->SettSkrift(t.tittelSkrift);
    skrifter_[kKonsulentnavn]->SettSkrift(t.konsulentnavnSkrift);
    skrifter_[kKonsulentdetaljer]->SettSkrift(t.konsulentdetaljerSkrift);
    skrifter_[kFelttittel]->SettSkrift(t.felttittelSkrift);
    skrifter_[kFeltdata]->SettSkrift(t.feltdataSkrift);
    penner_[kSkillestrek]->SettPenn(t.skillestrekPenn);
    penner_[kRamme]->SettPenn(t.rammePenn);
    // Bit 1 of the options is the background and bit 0 the revision table: a value of 2 checks the
    // background only, 3 checks both.
    bakgrunnPaa_->setChecked((t.alternativer >> 1) & 1u);
    bakgrunn_->SettFyll(t.bakgrunnFyll);
    revisjonsfelt_->setChecked(t.alternativer & 1u);
    penner_[kRevisjonsstrek]->SettPenn(t.revisjonsstrekPenn);
    skrifter_[kRevisjonstittel]->SettSkrift(t.revisjonstittelSkrift);
    skrifter_[kRevisjonsdata]->SettSkrift(t.revisjonsdataSkrift);
    // Last, because it depends on both check boxes, and setChecked does not trigger the click
    // handlers.
    OppdaterTilstand();
}

// The counterpart of SkrivTilDialog: a setting added to one must be added to the other, or it will
// be shown without being saved, or the reverse.
void TTegnealternativerPage::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<TittelfeltTegner&>(objekt);
    t.oppdragsgiverSkrift = skrifter_[kOppdragsgiver]->skrift;
    t.prosjektnavnSkrift = skrifter_[kProsjektnavn]->skrift;
    t.tittelSkrift = skrifter_[kTittel]->skrift;
    t.konsulentnavnSkrift = skrifter_[kKonsulentnavn]->skrift;
    t.konsulentdetaljerSkrift = skrifter_[kKonsulentdetaljer]->skrift;
    t.felttittelSkrift = skrifter_[kFelttittel]->skrift;
    t.feltdataSkrift = skrifter_[kFeltdata]->skrift;
    t.skillestrekPenn = penner_[kSkillestrek]->penn;
    t.rammePenn = penner_[kRamme]->penn;
    // Options 1 and 0 answer to the bits that SkrivTilDialog reads.
    t.SettAlternativ(1, bakgrunnPaa_->isChecked());
    t.bakgrunnFyll = bakgrunn_->fyll;
    t.SettAlternativ(0, revisjonsfelt_->isChecked());
    t.revisjonsstrekPenn = penner_[kRevisjonsstrek]->penn;
    t.revisjonstittelSkrift = skrifter_[kRevisjonstittel]->skrift;
    t.revisjonsdataSkrift = skrifter_[kRevisjonsdata]->skrift;
}

// All pages get the same title block. The texts are measured against it as it stands, so fonts
// chosen on the third page count only once they have been written back to it. The caller owns the
// sheet returned.
std::unique_ptr<StandardPropertySheet> OpprettTittelfeltDialog(QWidget* parent, UtskriftInfo& info,
                                                                TittelfeltTegner& tittelfelt, Utskrift* jobb) {
    auto ark = StandardPropertySheet::Opprett(parent, 3331, false, -1, 640);
    ark->AddPage(new TInnholdPage(ark.get(), info, jobb, &tittelfelt));
    ark->AddPage(new TRevisjonPage(ark.get(), info, &tittelfelt));
    ark->AddPage(new TTegnealternativerPage(ark.get(), tittelfelt));
    return ark;
}
