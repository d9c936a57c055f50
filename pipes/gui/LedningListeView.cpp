#include "pipes/gui/LedningListeView.h"

#include "core/action/History.h"
#include "pipes/gui/Tallfelt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"

#include <QLocale>

namespace {

constexpr int kTekstFinnes = 12725;
constexpr int kOverskrift = 12730;  // the four headings follow
constexpr int kJa = 12734;
constexpr int kNei = 12735;
constexpr int kTittel = 12736;

// The answers, made once: the word, its first letter and a single blank.
const std::vector<std::string>& Svar(int id) {
    static const std::vector<std::string> ja = {tkl::LoadStringA(kJa), tkl::LoadStringA(kJa).substr(0, 1), " "};
    static const std::vector<std::string> nei = {tkl::LoadStringA(kNei), tkl::LoadStringA(kNei).substr(0, 1), " "};
    return id == kJa ? ja : nei;
}

bool LikUtenomStorBokstav(const std::string& a, const std::string& b) {
    return QLocale().toLower(platform::toQt(a)) == QLocale().toLower(platform::toQt(b));
}

}  // namespace

LedningListeView::LedningListeView(Ledninger& ledninger, QWidget* parent)
    : TabellViewT(ledninger, std::nullopt, {}, parent, false, kHjelp), ledninger_(&ledninger) {
    setObjectName(kNavn);
    setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel)));
    resize(480, 380);
}

void LedningListeView::CreateColumns() {
    DeleteColumns();
    AddColumn(new StringColumn(kOverskrift, 0, 120, kLeft, true));
    AddColumn(new StringColumn(kOverskrift + 1, 0, 120, kLeft, true));
    AddColumn(new StringColumn(kOverskrift + 2, 0, 80, kCentre, true));
    AddColumn(new StringColumn(kOverskrift + 3, 0, 80, kCentre, false));
}

std::string LedningListeView::GetCellText(int row, int column) const {
    if (row < 0 || static_cast<unsigned>(row) >= ledninger_->GiAntall()) return {};
    const Ledning& l = ledninger_->Element(static_cast<unsigned>(row));
    switch (column) {
    case 0: return l.GiNavn();
    case 1: return l.GiKategori();
    case 2: return tkl::LoadStringA(l.ErTrykkledning() ? kJa : kNei);
    case 3: return tkl::LoadStringA(l.GiAntall() > 0 ? kJa : kNei);
    default: return {};
    }
}

bool LedningListeView::IsCellEditable(int row, int column) const {
    return row >= 0 && static_cast<unsigned>(row) < ledninger_->GiAntall() && column >= 0 && column <= 2;
}

std::optional<bool> LedningListeView::TrykkSvar(bool trykk, const std::string& tekst) {
    for (const std::string& s : Svar(trykk ? kNei : kJa))
        if (LikUtenomStorBokstav(tekst, s)) return !trykk;
    return std::nullopt;
}

void LedningListeView::SetCellText(int row, int column, const std::string& text) {
    if (text.empty() || !IsCellEditable(row, column)) return;
    const unsigned i = static_cast<unsigned>(row);
    try {
        std::unique_ptr<Ledning> kopi = ledninger_->GiSkaper()->Kopier(ledninger_->Element(i));
        switch (column) {
        case 0: kopi->SettNavn(text); break;
        case 1: kopi->SettKategori(text); break;
        case 2: {
            const std::optional<bool> trykk = TrykkSvar(kopi->ErTrykkledning(), text);
            if (!trykk) return;
            kopi->SettTrykkledning(*trykk);
            break;
        }
        default: return;
        }
        LedningerHandling::EndreLedning k(*ledninger_, *kopi, i);
        Action::GlobalHistory::Instance()->Execute(k);
    } catch (const std::runtime_error&) {
        platform::MessageBox(tkl::LoadStringA(kTekstFinnes), tkl::LoadStringA(ledningsdlg::kTekstVerdikontroll),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    }
}

bool LedningListeView::SlettRad(int row) {
    if (row < 0) return false;
    try {
        LedningerHandling::SlettLedning k(*ledninger_, static_cast<unsigned>(row));
        Action::GlobalHistory::Instance()->Execute(k);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void LedningListeView::SetDocTitle(const std::string&) { setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel))); }
