/*
 * Shows the project's pipes as a table and turns edits and deletions into commands run through the
 * global history. Kolonner describes each column by a function that reads a cell and, where
 * editing is allowed, one that writes it. A write goes to a copy of the pipe, which an
 * EndreLedning command then puts in the pipe's place. A std::runtime_error on the way means
 * refusal: an edit answers it with a message, a deletion by returning false.
 */
#include "pipes/gui/LedningListeView.h"

#include "core/action/History.h"
#include "pipes/gui/Tallfelt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"

#include <QLocale>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The same string id as in the pipe dialog, so list and dialog refuse a name with the same text.
constexpr int kTekstFinnes = 12725;
// Headings of the columns.
constexpr int kLedning = 12730;
constexpr int kKategori = 12731;
constexpr int kTrykkledning = 12732;
constexpr int kRegistrert = 12733;  // whether the pipe has points
constexpr int kJa = 12734;
constexpr int kNei = 12735;
constexpr int kTittel = 12736;

// The answers, made once: the word, its first letter and a single blank.
const std::vector<std::string>& Svar(int id) {
    // Built on the first call and kept, so the texts are loaded once. "Ja" gives the entries "Ja",
    // "J" and a blank.
    static const std::vector<std::string> ja = {tkl::LoadStringA(kJa), tkl::LoadStringA(kJa).substr(0, 1), " "};
    static const std::vector<std::string> nei = {tkl::LoadStringA(kNei), tkl::LoadStringA(kNei).substr(0, 1), " "};
    return id == kJa ? ja : nei;
}

// Lowers both texts by the locale's rules, so letters outside ASCII, such as Ø and ø, also match.
bool LikUtenomStorBokstav(const std::string& a, const std::string& b) {
    return QLocale().toLower(platform::toQt(a)) == QLocale().toLower(platform::toQt(b));
}

}  // namespace

LedningListeView::LedningListeView(Ledninger& ledninger, QWidget* parent)
    : TabellViewT(ledninger, std::nullopt, {}, parent, false, kHjelp), ledninger_(&ledninger) {
    setObjectName(kNavn);
    setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel)));
    // Done in the constructor body because the column functions read ledninger_, which is set only
    // after the base has been constructed.
    SetColumnDescriptors(Kolonner());
    resize(480, 380);
}

// Compares only with the answers that would change the flag. For a pipe with the flag set, "nei",
// "N" or a blank gives false, while "ja" gives nothing. The blank is in both word lists, which is
// what makes it toggle.
std::optional<bool> LedningListeView::TrykkSvar(bool trykk, const std::string& tekst) {
    for (const std::string& s : Svar(trykk ? kNei : kJa))
        if (LikUtenomStorBokstav(tekst, s)) return !trykk;
    return std::nullopt;
}

std::vector<ColumnDescriptor> LedningListeView::Kolonner() {
    // An edit changes a copy of the pipe and puts it in its place as one command;
    // an empty cell changes nothing. `endring` returns false when the text asks
    // for no change.
    using Endring = std::function<bool(Ledning&, const std::string&)>;
    auto endre = [this](Endring endring) {
        // Captures endring by value, because the function is called long after Kolonner has
        // returned.
        return [this, endring](unsigned i, const CellInput& inn) {
            if (inn.text.empty()) return;
            try {
                std::unique_ptr<Ledning> kopi = ledninger_->GiSkaper()->Kopier(ledninger_->Element(i));
                // No command is made when nothing changes, so the history gets no empty step.
                if (!endring(*kopi, inn.text)) return;
                LedningerHandling::EndreLedning k(*ledninger_, *kopi, i);
                Action::GlobalHistory::Instance()->Execute(k);
            } catch (const std::runtime_error&) {
                platform::MessageBox(tkl::LoadStringA(kTekstFinnes),
                                     tkl::LoadStringA(ledningsdlg::kTekstVerdikontroll),
                                     platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
            }
        };
    };
    auto ledning = [this](std::function<CellValue(const Ledning&)> verdi) {
        // Looks the pipe up by row on each call, so a cell shows the pipe that stands there now,
        // also after a command has replaced it.
        return [this, verdi](unsigned i) { return verdi(ledninger_->Element(i)); };
    };
    auto jaNei = [](bool ja) -> CellValue { return tkl::LoadStringA(ja ? kJa : kNei); };
    using F = ColumnFormat;
    // The last column has no set function: its answer is worked out from the number of points and
    // is not stored on the pipe.
    return {
        {.heading = kLedning,
         .format = F::Text(120),
         .get = ledning([](const Ledning& l) -> CellValue { return l.GiNavn(); }),
         .set = endre([](Ledning& l, const std::string& tekst) {
             l.SettNavn(tekst);
             return true;
         })},
        {.heading = kKategori,
         .format = F::Text(120),
         .get = ledning([](const Ledning& l) -> CellValue { return l.GiKategori(); }),
         .set = endre([](Ledning& l, const std::string& tekst) {
             l.SettKategori(tekst);
             return true;
         })},
        // "Ja"/"Nei", their first letters, or a blank that toggles.
        {.heading = kTrykkledning,
         .format = F::CentredText(80),
         .get = ledning([jaNei](const Ledning& l) { return jaNei(l.ErTrykkledning()); }),
         .set = endre([](Ledning& l, const std::string& tekst) {
             const std::optional<bool> trykk = TrykkSvar(l.ErTrykkledning(), tekst);
             if (!trykk) return false;
             l.SettTrykkledning(*trykk);
             return true;
         })},
        {.heading = kRegistrert,
         .format = F::CentredText(80),
         .get = ledning([jaNei](const Ledning& l) { return jaNei(l.GiAntall() > 0); })},
    };
}

bool LedningListeView::SlettRad(int row) {
    // Tested before the cast, since -1 as unsigned would become a very large row number.
    if (row < 0) return false;
    try {
        LedningerHandling::SlettLedning k(*ledninger_, static_cast<unsigned>(row));
        Action::GlobalHistory::Instance()->Execute(k);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Ignores the title passed in and keeps the list's own heading.
void LedningListeView::SetDocTitle(const std::string&) { setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel))); }
