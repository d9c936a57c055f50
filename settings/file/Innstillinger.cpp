#include "settings/file/Innstillinger.h"

#include "platform/InputFile.h"
#include "platform/Profile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Settings.h"
#include "toolkit/util/Version.h"
#include "ui/profile/SettingValue.h"

#include <cerrno>
#include <string_view>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

#include <stdlib.h>
#include <system_error>

namespace fs = std::filesystem;
using namespace innstilling;

fs::path FinnInnstillingsfil(const fs::path& brukerfil, const fs::path& programmappe) {
    std::error_code ec;
    if (fs::exists(brukerfil, ec)) return brukerfil;
    const fs::path programfil = programmappe / "tavowin.ini";
    if (!programmappe.empty() && fs::is_regular_file(programfil, ec)) {
        fs::create_directories(brukerfil.parent_path(), ec);
        if (fs::copy_file(programfil, brukerfil, fs::copy_options::none, ec)) return brukerfil;
    }
    fs::create_directories(brukerfil.parent_path(), ec);
    // An empty file, so that the user finds where the settings go; a failure here
    // only means that writes will fail and be reported.
    std::ofstream(brukerfil, std::ios::app);
    return brukerfil;
}

namespace {

// The private folders of runs whose settings are not kept; removed when the
// program ends.
struct Midlertidige {
    std::mutex laas;
    std::vector<fs::path> mapper;
    ~Midlertidige() {
        for (const fs::path& m : mapper) {
            std::error_code ec;
            fs::remove_all(m, ec);
        }
    }
};

Midlertidige& GiMidlertidige() {
    static Midlertidige m;
    return m;
}

}  // namespace

fs::path LagMidlertidigInnstillingsfil() {
    // A folder of its own, made new and open to this user only: the shared temporary
    // folder is anyone's to write in, and a settings file found there could have
    // been put there by someone else.
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string mal = (tmp / "tavo-innstillinger-XXXXXX").string();
    fs::path mappe;
    if (::mkdtemp(mal.data())) {
        mappe = mal;
    } else {
        // Not even that: a folder that does not exist, so reads give the defaults and
        // writes fail.
        mappe = fs::path("/proc/self/fdinfo/tavo-ingen-innstillinger");
    }
    Midlertidige& m = GiMidlertidige();
    const std::lock_guard<std::mutex> l(m.laas);
    m.mapper.push_back(mappe);
    return mappe / "tavowin.ini";
}

bool InnstillingerBeholdes(const fs::path& fil) {
    Midlertidige& m = GiMidlertidige();
    const std::lock_guard<std::mutex> l(m.laas);
    for (const fs::path& mappe : m.mapper)
        if (fil.parent_path() == mappe) return false;
    return true;
}

fs::path BestemInnstillingsfil() {
    fs::path bruker;
    try {
        bruker = platform::settingsFile();
    } catch (const std::exception&) {
        // No application-data folder can be made: this run starts from the defaults
        // and its settings are not kept.
        return LagMidlertidigInnstillingsfil();
    }
    fs::path program;
    try {
        program = platform::programFolder();
    } catch (const std::exception&) {
    }
    return FinnInnstillingsfil(bruker, program);
}

fs::path GiInnstillingsfil() {
    static const fs::path fil = BestemInnstillingsfil();
    return fil;
}

namespace {

// The key's value as the file holds it; nothing for a missing or empty key, which
// takes its default without a word.
std::optional<std::string> Verdi(const owl::TProfile& p, int noekkel) {
    std::string tekst = tkl::owl::ReadProfileString(p, noekkel, "");
    if (tekst.empty()) return std::nullopt;
    return tekst;
}

// A whole number from `fra` to `til`: anything else (a number cut short, beyond the
// range, with text after it, no number) gives the default, never a part of it.
int LesHeltall(const owl::TProfile& p, int noekkel, int standard, int fra, int til,
               std::vector<std::string>* ugyldige) {
    return ReadWholeSetting(p, noekkel, SettingKind::Whole(fra, til), standard, ugyldige);
}

bool LesFlagg(const owl::TProfile& p, int noekkel, bool standard, std::vector<std::string>* ugyldige) {
    return ReadSwitchSetting(p, noekkel, standard, ugyldige);
}

std::string LesSosiVersjon(const owl::TProfile& p, const std::string& standard, std::vector<std::string>* ugyldige) {
    const std::optional<std::string> tekst = Verdi(p, kSosiVersjon);
    if (!tekst) return standard;
    std::string lov;
    for (const char* v : kSosiVersjoner) {
        if (*tekst == v) return *tekst;
        lov += std::string(lov.empty() ? "" : v == kSosiVersjoner.back() ? " eller " : ", ") + v;
    }
    RefuseSetting(p, tkl::LoadStringA(kSosiVersjon), *tekst, "SOSI-versjon " + lov, standard, ugyldige);
    return standard;
}

// "<width> <decimals>" as the options write it, two parts between blanks, each a
// whole number within its range read as every number of the file is; nothing for
// any other text (a part cut short, missing or beyond its range, more after it).
std::optional<TallFormat> LesTallFormatTekst(const std::string& tekst) {
    std::vector<std::string_view> deler;
    const std::string_view t(tekst);
    for (std::size_t i = 0; i < t.size();) {
        if (t[i] == ' ' || t[i] == '\t') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < t.size() && t[i] != ' ' && t[i] != '\t') ++i;
        deler.push_back(t.substr(start, i - start));
    }
    if (deler.size() != 2) return std::nullopt;
    const std::optional<double> bredde = ReadSettingNumber(deler[0], SettingKind::Whole(0, kBredesteTallfelt));
    const std::optional<double> desimaler = ReadSettingNumber(deler[1], SettingKind::Whole(0, kFlestDesimaler));
    if (!bredde || !desimaler) return std::nullopt;
    TallFormat format;
    format.Bredde = static_cast<int>(*bredde);
    format.Desimaler = static_cast<int>(*desimaler);
    return format;
}

TallFormat LesTallFormat(const owl::TProfile& p, unsigned kind, std::vector<std::string>* ugyldige) {
    const TallFormat standard = DefaultTallFormat(kind);
    const std::optional<std::string> tekst = Verdi(p, TallFormatKeyId(kind));
    if (!tekst) return standard;
    if (const std::optional<TallFormat> format = LesTallFormatTekst(*tekst)) return *format;
    RefuseSetting(p, tkl::LoadStringA(TallFormatKeyId(kind)), *tekst,
                  "feltbredde fra 0 til " + std::to_string(kBredesteTallfelt) + " og desimaler fra 0 til " +
                      std::to_string(kFlestDesimaler),
                  std::to_string(standard.Bredde) + " " + std::to_string(standard.Desimaler), ugyldige);
    return standard;
}

// The ranges of the main window's placement: a show command of the window system,
// and screen coordinates no screen reaches beyond.
constexpr int kStoersteVisning = 11;
constexpr int kFjernesteKant = 1000000;

Vindusplassering LesPlassering(const owl::TProfile& p, const Vindusplassering& standard,
                               std::vector<std::string>* ugyldige) {
    Vindusplassering v = standard;
    v.show = LesHeltall(p, kShow, standard.show, 0, kStoersteVisning, ugyldige);
    v.left = LesHeltall(p, kLeft, standard.left, -kFjernesteKant, kFjernesteKant, ugyldige);
    v.top = LesHeltall(p, kTop, standard.top, -kFjernesteKant, kFjernesteKant, ugyldige);
    v.right = LesHeltall(p, kRight, standard.right, -kFjernesteKant, kFjernesteKant, ugyldige);
    v.bottom = LesHeltall(p, kBottom, standard.bottom, -kFjernesteKant, kFjernesteKant, ugyldige);
    return v;
}

// The first and last of the report formats (HTML, RTF, text) and of the drawings
// the preview shows first (cross-sections, longitudinal profile, plan).
constexpr int kSisteRapportformat = 2;
constexpr int kSisteTegning = 2;
// The table's Enter modes: none, down, right, next field.
constexpr int kSisteEnterMode = 3;
constexpr int kStoersteVersjon = 65535;

int LesSplash(const owl::TProfile& p, std::vector<std::string>* ugyldige) {
    return LesHeltall(p, kSplash, 1, 0, 1, ugyldige);
}

int LesTittelfelt(const owl::TProfile& p, std::vector<std::string>* ugyldige) {
    return LesHeltall(p, kCaptionState, 1, 0, 1, ugyldige);
}

}  // namespace

std::string InnstillingsfilUlesbar(const fs::path& fil) {
    if (std::string hvorfor = platform::inputFileRefusal(fil, platform::maxsize::kSettings); !hvorfor.empty())
        return hvorfor;
    // What the check above lets pass as missing: a link that loops, a folder on the
    // way that cannot be searched.
    std::error_code ec;
    const fs::file_status status = fs::status(fil, ec);
    if (status.type() == fs::file_type::not_found) return {};
    if (ec) return "Filen \"" + platform::shownPath(fil) + "\" kan ikke leses: " + tkl::ErrorCause(ec) + ".";
    errno = 0;
    if (!std::ifstream(fil, std::ios::binary)) {
        const int feil = errno != 0 ? errno : EIO;
        return "Filen \"" + platform::shownPath(fil) + "\" kan ikke leses: " + tkl::ErrorCause(feil) + ".";
    }
    if (const std::string tekst = platform::profileTextRefusal(fil); !tekst.empty())
        return "Filen \"" + platform::shownPath(fil) + "\" kan ikke leses. " + tekst;
    return {};
}

Vindusplassering Innstillinger::StandardProgramvindu() {
    Vindusplassering v;
    v.show = SW_SHOWDEFAULT;
    v.left = 60;
    v.top = 40;
    v.right = 60 + 1100;
    v.bottom = 40 + 760;
    return v;
}

Innstillinger::Innstillinger(fs::path fil) : fil_(std::move(fil)) {
    hjemmeside_ = StandardHjemmeside();
    for (unsigned k = 0; k < kNumberFormatKinds; ++k) formater_[k] = DefaultTallFormat(k);
}

std::pair<int, int> Innstillinger::Programversjon() {
    const std::string v = tkl::ProductVersion();
    int major = 0, minor = 0;
    std::size_t i = 0;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') major = major * 10 + (v[i++] - '0');
    if (i < v.size() && v[i] == '.') ++i;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') minor = minor * 10 + (v[i++] - '0');
    return {major, minor};
}

bool Innstillinger::ErNyere(std::pair<int, int> program, std::pair<int, int> lagret) {
    const float p = static_cast<float>(program.first) + static_cast<float>(program.second) / 100.0f;
    const float l = static_cast<float>(lagret.first) + static_cast<float>(lagret.second) / 100.0f;
    return p > l;
}

std::string Innstillinger::StandardHjemmeside() { return tkl::LoadStringOrEmpty(690); }

void Innstillinger::Les() {
    ugyldige_.clear();
    // A reading of the whole file: what it holds is said anew, once.
    ForgetReportedSettings();
    std::vector<std::string>* ugyldige = &ugyldige_;
    const auto program = Programversjon();
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kVersjon, fil_);
        const std::pair<int, int> lagret{LesHeltall(p, kMajor, program.first, 0, kStoersteVersjon, ugyldige),
                                         LesHeltall(p, kMinor, program.second, 0, kStoersteVersjon, ugyldige)};
        nyere_ = ErNyere(program, lagret);
        if (nyere_) {
            // A read-only settings file must not stop the start.
            if (tkl::owl::WriteProfileInt(p, kMajor, program.first)) tkl::owl::WriteProfileInt(p, kMinor, program.second);
        }
    }
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kAlternativer, fil_);
        using tkl::owl::ReadProfileString;
        enterMode_ = LesHeltall(p, kEnterMode, 0, 0, kSisteEnterMode, ugyldige);
        bakgrunnsberegning_ = LesFlagg(p, kBakgrunnsberegning, true, ugyldige);
        vinduSynkronisering_ = LesFlagg(p, kVinduSynkronisering, true, ugyldige);
        tilpassArrangement_ = LesFlagg(p, kTilpassArrangement, true, ugyldige);
        animasjon_ = LesFlagg(p, kAnimasjon, true, ugyldige);
        // 1/10 mm or 1/100 mm, as the options sheet offers them.
        mapMode_ = LesHeltall(p, kMapMode, 2, 2, 3, ugyldige);
        backup_ = LesFlagg(p, kBackup, true, ugyldige);
        kompresjon_ = LesFlagg(p, kKompresjon, true, ugyldige);
        autoAdmInfo_ = LesFlagg(p, kAutoAdmInfo, true, ugyldige);
        advarselNormalprofilVariasjon_ = LesFlagg(p, kAdvarselNormalprofilVariasjon, true, ugyldige);
        visAlternativer_ = LesFlagg(p, kVisAlternativerVedImportOgEksport, true, ugyldige);
        sosiVersjon_ = LesSosiVersjon(p, "4.1", ugyldige);
        tekstbehandler_ = p.GetPath(tkl::LoadStringA(kTekstbehandler));
        if (nyere_) {
            hjemmeside_ = StandardHjemmeside();
            tkl::owl::WriteProfileString(p, kHjemmeside, hjemmeside_);
        } else {
            hjemmeside_ = ReadProfileString(p, kHjemmeside, StandardHjemmeside());
        }
        for (unsigned k = 0; k < kNumberFormatKinds; ++k) formater_[k] = LesTallFormat(p, k, ugyldige);
        // Read when the start needs them; checked here, so that the start says them
        // with the rest.
        LesSplash(p, ugyldige);
    }
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kRapport, fil_);
        rapportFormat_ = LesHeltall(p, kFormat, 2, 0, kSisteRapportformat, ugyldige);
        rapportStil_ = tkl::owl::ReadProfileString(p, kStil, "Tavo Oxa Rapport - standard");
        rapportSletting_ = LesFlagg(p, kSletting, true, ugyldige);
    }
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kForhaandsvisning, fil_);
        tegning_ = LesHeltall(p, kTegning, 0, 0, kSisteTegning, ugyldige);
    }
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kProgramvindu, fil_);
        LesPlassering(p, StandardProgramvindu(), ugyldige);
        LesTittelfelt(p, ugyldige);
    }
}

XInnstillingIkkeLagret::XInnstillingIkkeLagret(const std::filesystem::path& fil)
    : tekst_("Innstillingen kan ikke lagres i " + platform::shownPath(fil) + ": " + tkl::ErrorCause(Code()) +
             ".\nEndringen er ikke gjort.") {}

void Innstillinger::SkrivInt(int seksjon, int noekkel, int verdi) const {
    if (!tkl::owl::WriteProfileInt(tkl::owl::CreateProfile(seksjon, fil_), noekkel, verdi)) throw XInnstillingIkkeLagret(fil_);
}

void Innstillinger::SkrivTekst(int seksjon, int noekkel, const std::string& verdi) const {
    if (!tkl::owl::WriteProfileString(tkl::owl::CreateProfile(seksjon, fil_), noekkel, verdi))
        throw XInnstillingIkkeLagret(fil_);
}

void Innstillinger::SettTekstbehandler(const std::filesystem::path& verdi) {
    if (!tkl::owl::CreateProfile(kAlternativer, fil_).WritePath(tkl::LoadStringA(kTekstbehandler), verdi))
        throw XInnstillingIkkeLagret(fil_);
    tekstbehandler_ = verdi;
}

#define TAVO_FLAGG(navn, medlem, seksjon, noekkel)        \
    void Innstillinger::Sett##navn(bool verdi) {           \
        SkrivInt(seksjon, noekkel, verdi ? 1 : 0);         \
        medlem = verdi;                                    \
    }
#define TAVO_HELTALL(navn, medlem, seksjon, noekkel) \
    void Innstillinger::Sett##navn(int verdi) {       \
        SkrivInt(seksjon, noekkel, verdi);            \
        medlem = verdi;                               \
    }
#define TAVO_TEKST(navn, medlem, seksjon, noekkel)                \
    void Innstillinger::Sett##navn(const std::string& verdi) {     \
        SkrivTekst(seksjon, noekkel, verdi);                       \
        medlem = verdi;                                            \
    }

TAVO_HELTALL(EnterMode, enterMode_, kAlternativer, kEnterMode)
TAVO_FLAGG(Bakgrunnsberegning, bakgrunnsberegning_, kAlternativer, kBakgrunnsberegning)
TAVO_FLAGG(VinduSynkronisering, vinduSynkronisering_, kAlternativer, kVinduSynkronisering)
TAVO_FLAGG(TilpassArrangement, tilpassArrangement_, kAlternativer, kTilpassArrangement)
TAVO_FLAGG(Animasjon, animasjon_, kAlternativer, kAnimasjon)
TAVO_HELTALL(MapMode, mapMode_, kAlternativer, kMapMode)
TAVO_FLAGG(Backup, backup_, kAlternativer, kBackup)
TAVO_FLAGG(Kompresjon, kompresjon_, kAlternativer, kKompresjon)
TAVO_FLAGG(AutoAdmInfo, autoAdmInfo_, kAlternativer, kAutoAdmInfo)
TAVO_FLAGG(AdvarselNormalprofilVariasjon, advarselNormalprofilVariasjon_, kAlternativer,
           kAdvarselNormalprofilVariasjon)
TAVO_FLAGG(VisAlternativerVedImportOgEksport, visAlternativer_, kAlternativer, kVisAlternativerVedImportOgEksport)
TAVO_TEKST(SosiVersjon, sosiVersjon_, kAlternativer, kSosiVersjon)
TAVO_TEKST(Hjemmeside, hjemmeside_, kAlternativer, kHjemmeside)
TAVO_HELTALL(RapportFormat, rapportFormat_, kRapport, kFormat)
TAVO_TEKST(RapportStil, rapportStil_, kRapport, kStil)
TAVO_FLAGG(RapportSletting, rapportSletting_, kRapport, kSletting)
TAVO_HELTALL(Tegning, tegning_, kForhaandsvisning, kTegning)

#undef TAVO_FLAGG
#undef TAVO_HELTALL
#undef TAVO_TEKST

TallFormat* Innstillinger::GiTallFormat(unsigned kind) {
    if (kind >= kNumberFormatKinds) throw std::out_of_range("Tavo::GiTallFormat: Ukjent tallformat");
    return &formater_[kind];
}

void Innstillinger::SettTallFormat(unsigned kind, const TallFormat& format) {
    if (kind >= kNumberFormatKinds) throw std::out_of_range("Tavo::SettTallFormat: Ukjent tallformat");
    SkrivTekst(kAlternativer, TallFormatKeyId(kind),
               std::to_string(format.Bredde) + " " + std::to_string(format.Desimaler));
    formater_[kind] = format;
}

int Innstillinger::GiSplash() const { return LesSplash(tkl::owl::CreateProfile(kAlternativer, fil_), nullptr); }

std::string Innstillinger::GiGisLineTavoPath() const {
    return tkl::owl::ReadProfileString(tkl::owl::CreateProfile(kAlternativer, fil_), kGisLineTavoPath, "-");
}

Vindusplassering Innstillinger::LesProgramvindu(const Vindusplassering& standard) const {
    return LesPlassering(tkl::owl::CreateProfile(kProgramvindu, fil_), standard, nullptr);
}

int Innstillinger::LesCaptionState() const { return LesTittelfelt(tkl::owl::CreateProfile(kProgramvindu, fil_), nullptr); }

bool Innstillinger::SkrivProgramvindu(const Vindusplassering& v, bool tittelfelt) const {
    const owl::TProfile p = tkl::owl::CreateProfile(kProgramvindu, fil_);
    const int show = (v.show == SW_SHOWMINIMIZED || v.show == SW_SHOWMINNOACTIVE) ? SW_SHOWDEFAULT : v.show;
    const std::pair<int, int> verdier[] = {
        {kShow, show}, {kFlags, v.flags}, {kMinX, v.minX}, {kMinY, v.minY}, {kMaxX, v.maxX},
        {kMaxY, v.maxY}, {kLeft, v.left}, {kRight, v.right}, {kTop, v.top}, {kBottom, v.bottom},
        {kCaptionState, tittelfelt ? 1 : 0},
    };
    for (const auto& [noekkel, verdi] : verdier)
        if (!tkl::owl::WriteProfileInt(p, noekkel, verdi)) return false;
    return true;
}
