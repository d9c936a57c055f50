#include "reports/quantities/gui/KostnaderView.h"

#include "core/gui/TypedColumns.h"
#include "core/psl/RoadRange.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/Settings.h"
#include "toolkit/util/TypedNumber.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <QFontMetrics>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

// A number column of a quantity; one without a unit shows no "()" under its heading.
class TallKolonne : public TypedNumericColumn {
public:
    TallKolonne(const char* overskrift, const char* enhet, PSL::RoadQuantity hva, tkl::owl::TTableBox& grid,
                int desimaler, bool redigerbar)
        : TypedNumericColumn(overskrift, enhet, 10, desimaler, hva, grid, redigerbar) {}
    std::string GetUnitText() const override { return unit_.empty() ? std::string() : NumericColumn::GetUnitText(); }
};

struct Kategori {
    const char* navn;
    int indeks;  // in the quantities record
    const char* enhet;
};

// Rows 0-19: the category, the quantity of the project's totals and its unit.
constexpr Kategori kKategorier[KostnaderView::kTotal] = {
    {"Jordskjæring", 2, "kubikk"},
    {"Fjellskjæring", 3, "kubikk"},
    {"Flåsprengning", 6, "kvadrat"},
    {"Masseutskiftning", 1, "kubikk"},
    {"Fylling", 0, "kubikk"},
    {"Veg, dekke", 7, "kubikk"},
    {"Veg, bærelag 1", 9, "kubikk"},
    {"Veg, bærelag 2", 11, "kubikk"},
    {"Veg, forsterkningslag 1", 13, "kubikk"},
    {"Veg, forsterkningslag 2", 15, "kubikk"},
    {"Fortau, venstre, dekke", 17, "kubikk"},
    {"Fortau, venstre, bærelag 1", 19, "kubikk"},
    {"Fortau, venstre, bærelag 2", 21, "kubikk"},
    {"Fortau, venstre, forsterkningslag 1", 23, "kubikk"},
    {"Fortau, venstre, forsterkningslag 2", 25, "kubikk"},
    {"Fortau, høyre, dekke", 27, "kubikk"},
    {"Fortau, høyre, bærelag 1", 29, "kubikk"},
    {"Fortau, høyre, bærelag 2", 31, "kubikk"},
    {"Fortau, høyre, forsterkningslag 1", 33, "kubikk"},
    {"Fortau, høyre, forsterkningslag 2", 35, "kubikk"},
};

enum Kolonne { kKategori, kMengde, kEnhet, kEnhetspris, kPris };

// A text column at least as wide as the widest of its texts in the grid's font, so
// that no category or unit is cut off whatever font the system gives.
class TekstKolonne : public tkl::owl::TTableBox::StringColumn {
public:
    TekstKolonne(const char* overskrift, int bredde, tkl::owl::TTableBox& grid, std::vector<std::string> tekster)
        : StringColumn(overskrift, "", bredde, tkl::owl::TTableBox::kLeft, false),
          grid_(grid),
          tekster_(std::move(tekster)) {}
    int GetWidth() const override {
        const QFontMetrics fm(grid_.GetFont(), &grid_);
        int bredest = 0;
        for (const std::string& t : tekster_) bredest = std::max(bredest, fm.horizontalAdvance(platform::toQt(t)));
        return std::max(StringColumn::GetWidth(), bredest + 4);
    }

private:
    tkl::owl::TTableBox& grid_;
    std::vector<std::string> tekster_;
};

// Every open cost view, so that a typed unit price shows in all of them.
std::vector<KostnaderView*>& AapneVisninger() {
    static std::vector<KostnaderView*> visninger;
    return visninger;
}

// The section of the settings file that keeps the unit prices.
constexpr const char* kPrisSeksjon = "Kostnader";

// A row's key in that section: its category, "Total" for the total row.
const char* Prisnoekkel(int row) { return row < KostnaderView::kTotal ? kKategorier[row].navn : "Total"; }

// The unit prices of the run and the settings file they were read from.
// What tells one state of the settings file from another: a file written again, or
// replaced by another at the same path, is read anew.
struct Filstempel {
    bool finnes = false;
    std::uintmax_t stoerrelse = 0;
    std::filesystem::file_time_type endret{};
    bool operator==(const Filstempel&) const = default;
};

Filstempel Stempel(const std::filesystem::path& fil) {
    std::error_code ec;
    Filstempel s;
    s.stoerrelse = std::filesystem::file_size(fil, ec);
    if (ec) return {};
    s.endret = std::filesystem::last_write_time(fil, ec);
    if (ec) return {};
    s.finnes = true;
    return s;
}

struct Prisliste {
    std::filesystem::path fil;
    Filstempel stempel;
    bool lest = false;
    std::array<double, KostnaderView::kAntallRader> priser{};
};

Prisliste& Priser() {
    static Prisliste liste;
    return liste;
}

}  // namespace

const std::array<double, KostnaderView::kAntallRader>& KostnaderView::Enhetspriser() {
    Prisliste& liste = Priser();
    std::filesystem::path fil = InnstillingsFil();
    Filstempel stempel = Stempel(fil);
    if (!liste.lest || liste.fil != fil || liste.stempel != stempel) {
        const owl::TProfile profil(kPrisSeksjon, fil);
        for (int r = 0; r < kAntallRader; ++r) {
            // A price no typed one can be (1e308 written by hand) is no valid price.
            liste.priser[static_cast<std::size_t>(r)] =
                ReadSetting(profil, Prisnoekkel(r), SettingKind::Of(PSL::RoadQuantity::Price), 0.0);
        }
        liste.fil = std::move(fil);
        liste.stempel = stempel;
        liste.lest = true;
    }
    return liste.priser;
}

bool KostnaderView::SettEnhetspris(int row, double pris) {
    if (row < 0 || row >= kAntallRader) return false;
    Enhetspriser();
    Prisliste& liste = Priser();
    liste.priser[static_cast<std::size_t>(row)] = pris;
    for (KostnaderView* v : AapneVisninger()) v->GetList()->viewport()->update();
    return tkl::owl::WriteProfileDouble(owl::TProfile(kPrisSeksjon, liste.fil), Prisnoekkel(row), pris);
}

KostnaderView::KostnaderView(Parsell& prosjekt, QWidget* parent)
    : TTableBox(parent, false, {}, std::nullopt, {}, kHjelp), prosjekt_(&prosjekt) {
    setObjectName(QString::fromLatin1(kNavn));
    setWindowTitle(platform::toQt("Kostnader"));
    SetShadeReadOnly(false);
    prosjekt.AttachView(*this);
    AapneVisninger().push_back(this);
    resize(500, 220);
}

KostnaderView::~KostnaderView() {
    auto& visninger = AapneVisninger();
    visninger.erase(std::remove(visninger.begin(), visninger.end(), this), visninger.end());
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

bool KostnaderView::ErAapen() const { return GetDocument() != nullptr && prosjekt_->IsOpen(); }

void KostnaderView::SetupWindow() {
    TTableBox::SetupWindow();
    KeepUnits();
    tkl::owl::TableListBox* liste = GetList();
    liste->Clear();
    for (int i = 0; i < kAntallRader; ++i) liste->AddItem();
}

void KostnaderView::CreateColumns() {
    DeleteColumns();
    std::vector<std::string> kategorier = {"Total"}, enheter;
    for (const Kategori& k : kKategorier) {
        kategorier.push_back(k.navn);
        enheter.push_back(k.enhet);
    }
    AddColumn(new TekstKolonne("Kategori", 180, *this, std::move(kategorier)));
    AddColumn(new TallKolonne("Mengde", "", PSL::RoadQuantity::Amount, *this, 1, false));
    AddColumn(new TekstKolonne("Enhet", 40, *this, std::move(enheter)));
    AddColumn(new TallKolonne("Enhetspris", "kr", PSL::RoadQuantity::Price, *this, 2, true));
    AddColumn(new TallKolonne("Pris", "kr", PSL::RoadQuantity::Price, *this, 2, false));
}

const Massebalanse::Mengder* KostnaderView::Totaler() const {
    if (!totaler_) {
        if (tegner_) {
            // Painted blank for now; the totals are computed once the event loop runs.
            if (!beregningVenter_) {
                beregningVenter_ = true;
                QTimer::singleShot(0, const_cast<KostnaderView*>(this), [this] {
                    beregningVenter_ = false;
                    if (totaler_ || !ErAapen()) return;
                    Totaler();
                    GetList()->viewport()->update();
                });
            }
            return nullptr;
        }
        totaler_ = prosjekt_->GiMengder();
    }
    return &*totaler_;
}

std::optional<double> KostnaderView::Mengde(int row) const {
    const Massebalanse::Mengder* q = Totaler();
    if (!q || row >= kTotal) return std::nullopt;
    return (*q)[static_cast<std::size_t>(kKategorier[row].indeks)];
}

std::optional<double> KostnaderView::Pris(int row) const {
    if (row < kTotal) {
        const std::optional<double> mengde = Mengde(row);
        if (!mengde) return std::nullopt;
        return *mengde * Enhetspriser()[row];
    }
    double sum = 0.0;
    for (int r = 0; r < kTotal; ++r) {
        const std::optional<double> pris = Pris(r);
        if (!pris) return std::nullopt;
        sum += *pris;
    }
    return sum;
}

std::string KostnaderView::GetCellText(int row, int column) const {
    if (!ErAapen() || row < 0 || row >= kAntallRader) return {};
    const auto* tall = dynamic_cast<const NumericColumn*>(GetColumn(column));
    // The total row is a sum of prices: it has a price and nothing else.
    if (row == kTotal && column != kKategori && column != kPris) return {};
    switch (column) {
        case kKategori: return row == kTotal ? "Total" : kKategorier[row].navn;
        case kEnhet: return kKategorier[row].enhet;
        case kEnhetspris: return tall ? tall->Format(Enhetspriser()[row]) : std::string();
        case kMengde:
        case kPris: {
            const std::optional<double> verdi = column == kMengde ? Mengde(row) : Pris(row);
            if (!tall || !verdi) return {};
            return tall->Format(*verdi);
        }
        default: return {};
    }
}

void KostnaderView::DrawRow(QPainter& painter, int row, const QRect& rect, unsigned itemState) {
    tegner_ = true;
    TTableBox::DrawRow(painter, row, rect, itemState);
    tegner_ = false;
}

bool KostnaderView::IsCellEditable(int row, int column) const {
    return ErAapen() && row >= 0 && row < kTotal && column == kEnhetspris;
}

void KostnaderView::SetCellText(int row, int column, const std::string& text) {
    if (!IsCellEditable(row, column)) return;
    const Column* kolonne = GetColumn(column);
    if (!dynamic_cast<const NumericColumn*>(kolonne)) return;
    // As every table: a text that is no number ("nan", "inf", blank) is refused,
    // never taken as 0, and a price outside its range is refused in its words.
    const std::optional<double> pris =
        ReadCellNumber(kolonne, text, [](const std::string& t) { return tkl::ParseTypedDecimal(t); });
    if (!pris) {
        tkl::owl::ShowNotANumber(this, tkl::owl::CleanLabel(kolonne->GetHeading()));
        GetList()->InvalidateItem(row);
        return;
    }
    if (!TakeCellValue(this, kolonne, *pris, {}, text)) {
        GetList()->InvalidateItem(row);
        return;
    }
    if (SettEnhetspris(row, *pris)) return;
    const std::string grunn = tkl::ErrorCause(errno);
    platform::MessageBox("Enhetsprisen kan ikke lagres i innstillingsfilen \"" +
                             platform::shownPath(Priser().fil) + "\"" + (grunn.empty() ? "" : ":\n" + grunn) +
                             "\n\nDen gjelder til programmet avsluttes.",
                         "Kostnader", platform::MB_OK | platform::MB_ICONWARNING, this);
}

std::optional<PSL::RoadQuantity> KostnaderView::CellQuantityAt(int, int column) const {
    return column >= 0 && column < GetColumnCount() ? CellQuantity(GetColumn(column)) : std::nullopt;
}

bool KostnaderView::Notify(int event, platform::NotifyItem) {
    if (event != Parsell::kDataEndret) return false;
    totaler_.reset();
    GetList()->viewport()->update();
    return true;
}
