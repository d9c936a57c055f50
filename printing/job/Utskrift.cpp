#include "printing/job/Utskrift.h"

#include "core/persistent/CloneAs.h"
#include "core/psl/RoadRange.h"
#include "core/psl/TOStream_PSL.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "printing/job/Utskriftsloekke.h"
#include "project/document/Parsell.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// "1: " and 1 / scale in fixed notation without decimals.
std::string Maalestokktekst(double maalestokk) {
    char buffer[400];
    const double verdi = 1.0 / maalestokk;
    const auto [slutt, feil] = std::to_chars(buffer, buffer + sizeof buffer, verdi, std::chars_format::fixed, 0);
    if (feil != std::errc()) return "1: ";
    return "1: " + std::string(buffer, slutt);
}

}  // namespace

Utskrift::Utskrift() : info_(this), tegner_(std::make_unique<UtskriftTegner>(this)) {}

Utskrift::Utskrift(const std::string& tittel, Parsell* parsell, const UtskriftTegner* mal, Skriver* skriver)
    : platform::Document(parsell), parsell_(parsell), info_(this) {
    SetTitle(tittel);
    if (skriver) {
        skriver_ = skriver;
    } else {
        egenSkriver_ = std::make_unique<Skriver>();
        skriver_ = egenSkriver_.get();
    }
    info_.SettTittel(tittel);
    if (mal) {
        tegner_ = Persistent::CloneAs(*mal);
    } else {
        tegner_ = std::make_unique<UtskriftTegner>(this);
    }
    tegner_->SettUtskrift(this);
}

Utskrift::Utskrift(const Utskrift& kilde)
    : Persistent::Class(kilde),
      platform::Document(nullptr),
      parsell_(kilde.parsell_),
      info_(this),
      omfang_(kilde.omfang_),
      fra_(kilde.fra_),
      til_(kilde.til_),
      tegner_(Persistent::CloneAs(*kilde.tegner_)),
      skriver_(kilde.skriver_) {
    SetTitle(kilde.GetTitle());
    info_.TaInnLest(kilde.info_);
    tegner_->SettUtskrift(this);
    SetDirty(true);
}

Utskrift::~Utskrift() = default;

void Utskrift::SettTegner(const UtskriftTegner& tegner) {
    tegner_ = Persistent::CloneAs(tegner);
    tegner_->SettUtskrift(this);
    paginert_.reset();
}

void Utskrift::ErstattSkriver(std::unique_ptr<Skriver> skriver) {
    egenSkriver_ = std::move(skriver);
    skriver_ = egenSkriver_.get();
}

void Utskrift::SettOmfang(int omfang, double fra, double til) {
    omfang_ = omfang;
    fra_ = fra;
    til_ = til;
}

namespace {

const Profilinndeling* MedProfiler(const Parsell* parsell) {
    if (!parsell) return nullptr;
    const Profilinndeling* p = parsell->GiProfilinndeling();
    return p && p->GiAntall() > 0 ? p : nullptr;
}

}  // namespace

double Utskrift::GiStrekningStart() const {
    if (omfang_ == 0) {
        if (const Profilinndeling* p = MedProfiler(parsell_)) return p->Profilnummer(0);
    }
    return fra_;
}

double Utskrift::GiStrekningSlutt() const {
    if (omfang_ == 0) {
        if (const Profilinndeling* p = MedProfiler(parsell_)) return p->Profilnummer(p->GiAntall() - 1);
    }
    return til_;
}

Utskrift::Pagineringsnoekkel Utskrift::LagNoekkel() const {
    Pagineringsnoekkel k;
    k.side = tegner_->sidestoerrelse;
    k.omfang = omfang_;
    k.start = GiStrekningStart();
    k.slutt = GiStrekningSlutt();
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    out << *tegner_;
    k.tegner = tekst.str();
    return k;
}

int Utskrift::Paginer() {
    Pagineringsnoekkel noekkel = LagNoekkel();
    if (paginert_ && *paginert_ == noekkel && !sider_.empty()) return static_cast<int>(sider_.size());
    sider_.clear();
    double s = noekkel.start;
    while (true) {
        sider_.push_back(s);
        if (static_cast<int>(sider_.size()) >= kMaksSider) break;
        const double neste = tegner_->NesteSide(s);
        // A next start that is not above the current one (or no number) ends the
        // list: a drawer cannot make pagination go round in circles.
        if (!(neste > s)) break;
        s = neste;
        if (s > noekkel.slutt) break;
    }
    paginert_ = std::move(noekkel);
    return static_cast<int>(sider_.size());
}

double Utskrift::GiSidestart(int n) {
    const int antall = Paginer();
    if (n < 1 || n > antall) return -kStoerst;
    return sider_[static_cast<std::size_t>(n - 1)];
}

double Utskrift::GiSideslutt(int n) {
    const int antall = Paginer();
    if (n < 1 || n > antall) return kStoerst;
    if (n == antall) return GiStrekningSlutt();
    return sider_[static_cast<std::size_t>(n)];
}

bool Utskrift::Klar() const { return parsell_ && skriver_ && skriver_->Feil() == 0; }

bool Utskrift::KanSkrivesUt() const {
    return skriver_ && skriver_->Feil() == 0 && parsell_ && MedProfiler(parsell_) != nullptr;
}

bool Utskrift::SkrivUt(QObject* parent, bool alleSider, const std::vector<std::string>& ikkeForsoekt) {
    if (!skriver_) return false;
    platform::PrintData& d = skriver_->Data();
    // What the print changes comes back when the scope ends, also on an exception.
    struct Omfang {
        platform::PrintData& d;
        bool alleSider;
        int fra, til;
        bool tilFil;
        std::string utdata;
        bool filValgt = false;
        ~Omfang() {
            if (filValgt) d.outputFile.clear();
            if (tilFil) d.outputName = utdata;
            if (alleSider) {
                d.fromPage = fra;
                d.toPage = til;
            }
        }
    } omfang{d, alleSider, d.fromPage, d.toPage, (d.flags & platform::PD_PRINTTOFILE) != 0, d.outputName};
    if (alleSider) {
        d.minPage = 1;
        d.fromPage = 1;
        d.maxPage = 2147483647;
        d.toPage = 2147483647;
    }
    if (omfang.tilFil) d.outputName = platform::kFileOutput;
    // A print to a file without a file named asks for one, so that no drawing
    // silently replaces another project's file of the same title.
    if (skriver_->GiPrinter().WritesFile() && d.outputFile.empty()) {
        const std::optional<std::filesystem::path> fil = skriver_->VelgFil(parent, Filforslag());
        if (!fil) return false;
        if (!fil->empty()) {
            d.outputFile = *fil;
            omfang.filValgt = true;
        }
    }
    return SkrivUtDokument(skriver_->GiPrinter(), *this, parent, ikkeForsoekt);
}

std::filesystem::path Utskrift::Filforslag() const {
    std::string prosjekt;
    if (parsell_) {
        prosjekt = parsell_->GiAdmInfo().ProsjektNavn;
        if (prosjekt.empty() && !parsell_->GetDocPath().empty())
            prosjekt = platform::shownPath(parsell_->GetDocPath().stem());
        if (prosjekt.empty()) prosjekt = parsell_->GetTitle();
    }
    // A name, not a path: separators and control characters become blanks. A name
    // too long for the file system gives up the end of the project's name, never
    // the drawing's, so that the drawings of one print keep names of their own. The
    // project's name gives way to room kept for a drawing's title whatever its
    // length, so that every drawing of one print has it cut at the same word.
    constexpr std::size_t kTegningsrom = 80;
    const std::string endelse = ".pdf";
    std::string tegning = platform::fileNameFromText(GiTittel(), endelse, kTegningsrom + endelse.size());
    if (tegning.empty()) tegning = "Utskrift";
    const std::string tillegg = " - " + tegning;
    std::string navn = platform::fileNameFromText(prosjekt, " - " + std::string(kTegningsrom, ' ') + endelse);
    navn = navn.empty() ? tegning : navn + tillegg;
    return platform::toUtf8(navn + ".pdf");
}

int Utskrift::Egenskaper(QObject*) { return 2; }

int Utskrift::VisEgenskaper(QObject* parent) {
    return EndreInnstillinger([this, parent] { return Egenskaper(parent); });
}

int Utskrift::EndreInnstillinger(const std::function<int()>& endring) {
    const std::optional<std::string> foer = InnstillingerOmMulig();
    const bool varEndret = IsDirty();
    const bool talt = ChangesCounted();
    // The dialogs mark the job as they write their fields back, whether a field
    // changed or not: what counts is the comparison after the edit, and the history
    // hears of a change from the one mark that follows it.
    SetChangesCounted(false);
    int svar = 0;
    try {
        svar = endring();
    } catch (...) {
        SetChangesCounted(talt);
        // What the edit did before it failed stays, and is a change.
        if (!foer || InnstillingerOmMulig() != foer) SetDirty(true);
        throw;
    }
    SetChangesCounted(talt);
    // Settings that cannot be written cannot be compared: they count as changed.
    if (!foer || InnstillingerOmMulig() != foer)
        SetDirty(true);
    else if (!varEndret)
        SetDirty(false);
    return svar;
}

std::optional<std::string> Utskrift::InnstillingerOmMulig() const {
    try {
        return GiInnstillinger();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Utskrift::GiInnstillinger() const {
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    out << *this;
    return tekst.str();
}

void Utskrift::StartSide() {
    if (!dc_) return;
    Lagret l;
    l.mapMode = dc_->SetMapMode(platform::MM_LOMETRIC);
    l.sidestoerrelse = sidestoerrelse_;
    l.windowOrg = dc_->SetWindowOrg({0, 0});
    l.viewportOrg = dc_->SetViewportOrg({0, sidestoerrelse_.cy});
    platform::Point p[2] = {{0, sidestoerrelse_.cy - 1}, {sidestoerrelse_.cx - 1, 0}};
    dc_->DPtoLP(p);
    sidestoerrelse_ = {std::abs(p[1].x - p[0].x), std::abs(p[1].y - p[0].y)};
    tegner_->TegnPaaSide(sidestoerrelse_.cx, sidestoerrelse_.cy);
    lagret_ = l;
}

void Utskrift::AvsluttSide() {
    if (!dc_ || !lagret_) return;
    dc_->SetViewportOrg(lagret_->viewportOrg);
    dc_->SetWindowOrg(lagret_->windowOrg);
    sidestoerrelse_ = lagret_->sidestoerrelse;
    dc_->SetMapMode(lagret_->mapMode);
    lagret_.reset();
}

void Utskrift::TegnSide(int n) {
    if (!dc_ || sider_.empty()) return;
    info_.SettSidenummer(n);
    const std::size_t i = static_cast<std::size_t>(std::clamp(n, 1, static_cast<int>(sider_.size())));
    const double start = sider_[i - 1];
    const double slutt = i == sider_.size() ? GiStrekningSlutt() : sider_[i];
    tegner_->TegnSide(*dc_, start, slutt);
}

void Utskrift::SkrivMaalestokktekster() {
    info_.SettMaalestokktekster(Maalestokktekst(tegner_->maalestokk.x.verdi),
                                Maalestokktekst(tegner_->maalestokk.y.verdi));
}

void Utskrift::SettUtskriftsparametre(platform::DC* dc, platform::Size sidestoerrelse) {
    dc_ = dc;
    sidestoerrelse_ = sidestoerrelse;
    SkrivMaalestokktekster();
    if (!skriver_) return;
    StartSide();
    platform::PrintData& d = skriver_->Data();
    d.minPage = 1;
    d.maxPage = Paginer();
    AvsluttSide();
}

void Utskrift::GiSideinfo(int& fra, int& til) const {
    fra = skriver_ ? skriver_->Data().fromPage : 0;
    til = skriver_ ? skriver_->Data().toPage : 0;
}

bool Utskrift::HarSide(int n) const {
    return skriver_ && skriver_->Data().minPage <= n && n <= skriver_->Data().maxPage;
}

void Utskrift::SkrivSide(int n) {
    StartSide();
    try {
        TegnSide(n);
    } catch (...) {
        AvsluttSide();
        throw;
    }
    AvsluttSide();
}

void Utskrift::SettOrientering() {
    if (!skriver_) return;
    const platform::Size s = tegner_->sidestoerrelse;
    skriver_->SettOrientering(s.cy < s.cx ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT);
}

void Utskrift::Write(Persistent::TOStream& out) const {
    // Its own tag also under a job kind, which writes its object around this one.
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    out << info_ << omfang_ << fra_ << til_ << *tegner_;
    out.EndObject(header);
}

void Utskrift::Read(Persistent::TIStream& in) {
    // Its own tag also under a job kind, which writes its object around this one.
    const Persistent::Header header{StaticTag(), kVersion};
    const int versjon = in.ReadHeader(header);
    UtskriftInfo info;
    in >> info;
    int omfang = 0;
    if (versjon >= 4) in >> omfang;
    // The stretch printed, in stations as the general page types them: the two ends of
    // a stretch, as the typical section's extent is. Either set to the end of the
    // range would print another stretch, or one of no length.
    const double fra = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::Extent);
    const double til = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::Extent);
    std::unique_ptr<UtskriftTegner> tegner;
    if (versjon >= 2) {
        tegner = Persistent::CloneAs(*tegner_);
        in >> *tegner;
    }
    in.EndObject(header);
    info_.TaInnLest(info);
    omfang_ = omfang;
    fra_ = fra;
    til_ = til;
    if (tegner) {
        tegner_ = std::move(tegner);
        tegner_->SettUtskrift(this);
        SettOrientering();
    }
    paginert_.reset();
}
