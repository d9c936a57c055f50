/*
 * Shows the program's version in an about box that can also serve as a timed splash, and lists the
 * loaded modules in a second box. The constructors build the controls, and SetupWindow later fills
 * in the texts, sizes the box and, for a splash, cuts it short and starts its timer. Buttons send
 * their control id to EvCommand, where each class handles its own ids and passes the rest to its
 * base. The program's own about box adds a notice and a button to the lower part that its base
 * class has built.
 */
#include "app/gui/OmDialog.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/Icon.h"
#include "toolkit/controls/ModuleIterator.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Version.h"
#include "ui/gui/dialog/Kontroller.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

// The flags are copied as they are, together with their mask; SetupWindow combines the two.
Versjonsinfo Versjonsinfo::Programmets() {
    Versjonsinfo v;
    v.produktnavn = tkl::ProductName();
    v.produktversjon = tkl::ProductVersion();
    v.filversjon = tkl::FileVersion();
    v.flaggmaske = tkl::FileFlagsMask();
    v.flagg = tkl::FileFlags();
    v.opphavsrett = tkl::LegalCopyright();
    v.spesialversjon = tkl::SpecialBuild();
    return v;
}

namespace {

}  // namespace

// Resource 0 stands for the plain box and reaches the base class as 5200. The texts given to the
// labels here are only starting values, which SetupWindow replaces or extends.
AboutDlg::AboutDlg(QWidget* parent, int splashtid, int ressurs, const Versjonsinfo& versjon)
    : StandardDialog(parent, ressurs ? ressurs : 5200, true), splashtid_(splashtid), versjon_(versjon) {
    setWindowTitle(platform::toQt("Om"));
    auto* ikon = new QLabel(this);
    ikon->setPixmap(platform::Icon("tavo").pixmap(48, 48));
    produkt_ = LagEtikett(this, kProdukt, "Produktnavn");
    versjonstekst_ = LagEtikett(this, kVersjon, "Versjon");
    opphavsrett_ = LagEtikett(this, kOpphavsrett, "");
    spesial_ = LagEtikett(this, kSpesial, "Special");
    auto* linje = new QFrame(this);
    linje->setFrameShape(QFrame::HLine);
    linje->setFrameShadow(QFrame::Sunken);
    tkl::owl::SetControlId(linje, kLinje);
    linje_ = linje;
    // Everything below the line sits in this one widget, so that a splash can hide it in one step
    // and a derived box can add to it through Nedre().
    nedre_ = new QWidget(this);

    auto* tekster = new QVBoxLayout;
    tekster->addWidget(produkt_);
    tekster->addWidget(versjonstekst_);
    tekster->addSpacing(6);
    tekster->addWidget(opphavsrett_);
    tekster->addWidget(spesial_);
    auto* topp = new QHBoxLayout;
    topp->addWidget(ikon, 0, Qt::AlignTop);
    topp->addLayout(tekster, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topp);
    v->addWidget(linje_);
    v->addWidget(nedre_);

    auto* n = new QVBoxLayout(nedre_);
    n->setContentsMargins(0, 0, 0, 0);
    auto* knapper = new QHBoxLayout;
    auto* systeminfo = new QPushButton(platform::toQt("&Systeminfo..."), nedre_);
    tkl::owl::SetControlId(systeminfo, kSysteminfo);
    // Keeps Enter for the default button even when this one has the focus.
    systeminfo->setAutoDefault(false);
    connect(systeminfo, &QPushButton::clicked, this, [this] { EvCommand(kSysteminfo); });
    knapper->addStretch(1);
    knapper->addWidget(systeminfo);
    // With any other resource id the row holds only the stretch and the Systeminfo button.
    if (ressurs == 0 || ressurs == 5200) {
        auto* ok = new QPushButton(platform::toQt("OK"), nedre_);
        tkl::owl::SetControlId(ok, IDOK);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, [this] { EvCommand(IDOK); });
        knapper->addWidget(ok);
    }
    n->addLayout(knapper);
    setMinimumWidth(420);
    // A splash has no caption and no task-bar button, and never takes the focus
    // from the main window: keys typed at start go where the user types them.
    if (ErSplash()) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
}

// The timer exists only for a splash; for the full box the pointer is expected to be null.
AboutDlg::~AboutDlg() {
    if (timer_) timer_->stop();
}

// Null when the control with this id is not a label.
QLabel* AboutDlg::Tekst(int id) const { return qobject_cast<QLabel*>(tkl::owl::GetDlgItem(this, id)); }

// Meant to run once for each box: the window title and the version label are read back and
// extended, so a second run would repeat the words in both.
void AboutDlg::SetupWindow() {
    StandardDialog::SetupWindow();

    // The product name larger and bold in Arial.
    QFont f = produkt_->font();
    // A font has its size either in pixels or in points, and pixelSize() is -1 for the latter.
    // Both branches enlarge by the same factor: 20 pixels become 36, 10 points become 18.
    if (f.pixelSize() > 0) f.setPixelSize(f.pixelSize() * 180 / 100);
    else f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setWeight(QFont::Bold);
    f.setFamily(QStringLiteral("Arial"));
    produkt_->setFont(f);

    setWindowTitle(windowTitle() + QLatin1Char(' ') + platform::toQt(versjon_.produktnavn));
    std::string produkt = versjon_.produktnavn;
    if (!versjon_.produktversjon.empty()) produkt += " " + versjon_.produktversjon;
    produkt_->setText(platform::toQt(produkt));
    std::string linje = platform::fromQt(versjonstekst_->text()) + " " + versjon_.filversjon + " " + tkl::LoadStringA(5209);
    // A flag counts only if the mask declares it valid: flags 3 with mask 1 leave 1.
    const unsigned flagg = versjon_.flagg & versjon_.flaggmaske;
    if (flagg & tkl::VS_FF_PRERELEASE) linje += " " + tkl::LoadStringA(5207);
    if (flagg & tkl::VS_FF_PATCHED) linje += " " + tkl::LoadStringA(5206);
    if (flagg & tkl::VS_FF_DEBUG) linje += " " + tkl::LoadStringA(5208);
    versjonstekst_->setText(platform::toQt(linje));
    opphavsrett_->setText(platform::toQt(versjon_.opphavsrett));
    // Without the flag the label is emptied, so its starting text never shows.
    spesial_->setText(platform::toQt((flagg & tkl::VS_FF_SPECIALBUILD) ? versjon_.spesialversjon : std::string()));

    adjustSize();
    if (ErSplash()) {
        // Cut at the line: what lies below it belongs to the full box.
        resize(std::max(width(), sizeHint().width()), height());
        // The box is not on screen yet, so the layout is forced to place its widgets now.
        // Otherwise the position of the line read below could be out of date.
        layout()->activate();
        layout()->setGeometry(QRect(QPoint(0, 0), size()));
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int topp = linje_->geometry().top();
        // Everything keeps its place; the box ends at the line.
        layout()->setEnabled(false);
        // Must come after the line's position is read and the layout is switched off, since an
        // active layout would respond to the hiding by arranging the rest anew.
        nedre_->hide();
        // With the line at 100 and a frame width of 2, the box becomes 103 high.
        setFixedSize(width(), topp + 2 * frame - 1);
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
        // In milliseconds, counted from this setup and not from the moment the box appears.
        timer_->setInterval(splashtid_);
        connect(timer_, &QTimer::timeout, this, [this] { EvTimer(0); });
        timer_->start();
    }
    // Centred on the parent, or on the screen without one.
    QRect ref;
    if (QWidget* p = parentWidget()) ref = p->frameGeometry();
    else if (QScreen* s = QApplication::primaryScreen()) ref = s->geometry();
    // Comes after the final size is set, because the position depends on it: a box 420 wide over a
    // parent at 100 that is 800 wide lands at 290. With neither parent nor screen the rectangle is
    // invalid and the box stays where it is.
    if (ref.isValid()) move(ref.left() + (ref.width() - width()) / 2, ref.top() + (ref.height() - height()) / 2);
}

void AboutDlg::EvCommand(int id) {
    if (id == kSysteminfo) {
        CmSysteminfo();
        return;
    }
    StandardDialog::EvCommand(id);
}

// Ends a splash when its time is up; the full box ignores the call.
void AboutDlg::EvTimer(int id) {
    if (id != 0 || !ErSplash()) return;
    if (timer_) timer_->stop();
    close();
    // Deletion waits for the event loop, as this runs inside the timer's own signal. A splash must
    // therefore be created with new, not on the stack.
    deleteLater();
}

void AboutDlg::CmSysteminfo() {
    // There is no system-information program here: the program's own list at once.
    SystemInfoDlg dlg(this);
    dlg.Execute();
}

// The base constructor has already built the lower part and its layouts when this body starts, so
// both can be extended here.
OmDialog::OmDialog(QWidget* parent, int splashtid, const Versjonsinfo& versjon)
    : AboutDlg(parent, splashtid, kRessurs, versjon) {
    auto* notis = new QLabel(platform::toQt("Bruk av programmet er regulert av lisensavtalen."), Nedre());
    notis->setWordWrap(true);
    auto* mer = new QPushButton(platform::toQt("Mer &info..."), Nedre());
    tkl::owl::SetControlId(mer, kMerInfo);
    mer->setAutoDefault(false);
    connect(mer, &QPushButton::clicked, this, [this] { EvCommand(kMerInfo); });
    // The casts here rely on AboutDlg giving the lower part a vertical layout with the button row
    // as its first item. A change there must be followed here.
    auto* n = static_cast<QVBoxLayout*>(Nedre()->layout());
    n->insertWidget(0, notis);
    // The notice has pushed the button row from index 0 to 1. Within the row, index 0 is the
    // stretch, so the new button lands just left of Systeminfo.
    static_cast<QHBoxLayout*>(n->itemAt(1)->layout())->insertWidget(1, mer);
}

void OmDialog::EvCommand(int id) {
    if (id == kMerInfo) {
        tkl::HelpApp::ShowContext(kHjelpekontekst);
        return;
    }
    AboutDlg::EvCommand(id);
}

// ---------------------------------------------------------------- SystemInfoDlg

SystemInfoDlg::SystemInfoDlg(QWidget* parent) : StandardDialog(parent, kRessurs, true) {
    setWindowTitle(platform::toQt("Systeminformasjon"));
    liste_ = new QTreeWidget(this);
    tkl::owl::SetControlId(liste_, kListe);
    liste_->setRootIsDecorated(false);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The user cannot sort by a heading; the order is set once, at the end of SetupWindow.
    liste_->header()->setSectionsClickable(false);
    liste_->setMinimumSize(760, 320);
    auto* knapper = new QDialogButtonBox(this);
    QPushButton* ok = knapper->addButton(QDialogButtonBox::Ok);
    ok->setText(platform::toQt("OK"));
    tkl::owl::SetControlId(ok, IDOK);
    connect(ok, &QPushButton::clicked, this, [this] { EvCommand(IDOK); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(liste_);
    v->addWidget(knapper);
}

void SystemInfoDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    liste_->setHeaderLabels({platform::toQt(tkl::LoadStringA(5200)), platform::toQt(tkl::LoadStringA(5201)),
                             platform::toQt(tkl::LoadStringA(5202)), platform::toQt(tkl::LoadStringA(5203))});
    // Shared objects carry no description or version: those columns keep the width
    // of their headings, the size its figures, and the module names take the rest.
    QHeaderView* overskrift = liste_->header();
    overskrift->setStretchLastSection(false);
    overskrift->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int k = 1; k < 4; ++k) overskrift->setSectionResizeMode(k, QHeaderView::ResizeToContents);
    liste_->headerItem()->setTextAlignment(3, Qt::AlignRight);
    try {
        tkl::ToolhelpSnapshot bilde(tkl::TH32CS_SNAPMODULE, 0);
        // A default-constructed iterator marks the end of the list.
        for (tkl::ModuleIterator i(bilde), slutt; !(i == slutt); ++i) {
            std::string navn = i->module;
            // The unsigned char parameter matters: toupper is undefined for negative values, which
            // a plain char can hold for non-ASCII names. Equal case also keeps the later sort from
            // separating names by it.
            std::transform(navn.begin(), navn.end(), navn.begin(), [](unsigned char c) { return std::toupper(c); });
            // Shared objects carry no version resource: description and version stay empty.
            auto* rad = new QTreeWidgetItem(QStringList{platform::toQt(navn), QString(), QString(),
                                                        QString::number(i->baseSize / 1024) + QStringLiteral("KB")});
            // The size is in whole kilobytes, rounded down: 2047 bytes show as 1KB.
            rad->setTextAlignment(3, Qt::AlignRight);
            // The tree takes ownership of the row.
            liste_->addTopLevelItem(rad);
        }
    } catch (const std::runtime_error& e) {
        // Rows added before the error stay in the list, and the box still opens after the message.
        platform::MessageBox(tkl::LoadStringA(5204) + "\n" + e.what(), tkl::LoadStringA(5205),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    }
    // Sorted once, after the last row is in, and also when the reading broke off.
    liste_->sortItems(0, Qt::AscendingOrder);
}
