#include "settings/file/Innstillinger.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Settings.h"
#include "toolkit/util/Version.h"

#include <cerrno>
#include <fstream>
#include <mutex>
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
    const auto program = Programversjon();
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kVersjon, fil_);
        const std::pair<int, int> lagret{tkl::owl::ReadProfileInt(p, kMajor, program.first),
                                         tkl::owl::ReadProfileInt(p, kMinor, program.second)};
        nyere_ = ErNyere(program, lagret);
        if (nyere_) {
            // A read-only settings file must not stop the start.
            if (tkl::owl::WriteProfileInt(p, kMajor, program.first)) tkl::owl::WriteProfileInt(p, kMinor, program.second);
        }
    }
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kAlternativer, fil_);
        using tkl::owl::ReadProfileInt;
        using tkl::owl::ReadProfileString;
        enterMode_ = ReadProfileInt(p, kEnterMode, 0);
        bakgrunnsberegning_ = ReadProfileInt(p, kBakgrunnsberegning, 1) != 0;
        vinduSynkronisering_ = ReadProfileInt(p, kVinduSynkronisering, 1) != 0;
        tilpassArrangement_ = ReadProfileInt(p, kTilpassArrangement, 1) != 0;
        animasjon_ = ReadProfileInt(p, kAnimasjon, 1) != 0;
        mapMode_ = ReadProfileInt(p, kMapMode, 2);
        backup_ = ReadProfileInt(p, kBackup, 1) != 0;
        kompresjon_ = ReadProfileInt(p, kKompresjon, 1) != 0;
        autoAdmInfo_ = ReadProfileInt(p, kAutoAdmInfo, 1) != 0;
        advarselNormalprofilVariasjon_ = ReadProfileInt(p, kAdvarselNormalprofilVariasjon, 1) != 0;
        visAlternativer_ = ReadProfileInt(p, kVisAlternativerVedImportOgEksport, 1) != 0;
        sosiVersjon_ = ReadProfileString(p, kSosiVersjon, "4.1");
        tekstbehandler_ = ReadProfileString(p, kTekstbehandler, "");
        if (nyere_) {
            hjemmeside_ = StandardHjemmeside();
            tkl::owl::WriteProfileString(p, kHjemmeside, hjemmeside_);
        } else {
            hjemmeside_ = ReadProfileString(p, kHjemmeside, StandardHjemmeside());
        }
        for (unsigned k = 0; k < kNumberFormatKinds; ++k) {
            const std::string tekst = ReadProfileString(p, TallFormatKeyId(k), "");
            formater_[k] = tekst.empty() ? DefaultTallFormat(k) : ParseTallFormat(tekst);
        }
    }
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kRapport, fil_);
        rapportFormat_ = tkl::owl::ReadProfileInt(p, kFormat, 2);
        rapportStil_ = tkl::owl::ReadProfileString(p, kStil, "Tavo Oxa Rapport - standard");
        rapportSletting_ = tkl::owl::ReadProfileInt(p, kSletting, 1) != 0;
    }
    {
        const owl::TProfile p = tkl::owl::CreateProfile(kForhaandsvisning, fil_);
        tegning_ = tkl::owl::ReadProfileInt(p, kTegning, 0);
    }
}

XInnstillingIkkeLagret::XInnstillingIkkeLagret(const std::filesystem::path& fil)
    : tekst_("Innstillingen kan ikke lagres i " + platform::fromUtf8(fil.string()) + ": " + tkl::ErrorCause(Code()) +
             ".\nEndringen er ikke gjort.") {}

void Innstillinger::SkrivInt(int seksjon, int noekkel, int verdi) const {
    if (!tkl::owl::WriteProfileInt(tkl::owl::CreateProfile(seksjon, fil_), noekkel, verdi)) throw XInnstillingIkkeLagret(fil_);
}

void Innstillinger::SkrivTekst(int seksjon, int noekkel, const std::string& verdi) const {
    if (!tkl::owl::WriteProfileString(tkl::owl::CreateProfile(seksjon, fil_), noekkel, verdi))
        throw XInnstillingIkkeLagret(fil_);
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
TAVO_TEKST(Tekstbehandler, tekstbehandler_, kAlternativer, kTekstbehandler)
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

int Innstillinger::GiSplash() const {
    return tkl::owl::ReadProfileInt(tkl::owl::CreateProfile(kAlternativer, fil_), kSplash, 1);
}

std::string Innstillinger::GiGisLineTavoPath() const {
    return tkl::owl::ReadProfileString(tkl::owl::CreateProfile(kAlternativer, fil_), kGisLineTavoPath, "-");
}

Vindusplassering Innstillinger::LesProgramvindu(const Vindusplassering& standard) const {
    const owl::TProfile p = tkl::owl::CreateProfile(kProgramvindu, fil_);
    Vindusplassering v = standard;
    v.show = tkl::owl::ReadProfileInt(p, kShow, standard.show);
    v.left = tkl::owl::ReadProfileInt(p, kLeft, standard.left);
    v.top = tkl::owl::ReadProfileInt(p, kTop, standard.top);
    v.right = tkl::owl::ReadProfileInt(p, kRight, standard.right);
    v.bottom = tkl::owl::ReadProfileInt(p, kBottom, standard.bottom);
    return v;
}

int Innstillinger::LesCaptionState() const {
    return tkl::owl::ReadProfileInt(tkl::owl::CreateProfile(kProgramvindu, fil_), kCaptionState, 1);
}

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
