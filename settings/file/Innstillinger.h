#pragma once
// The application's options, kept in the settings file "tavowin.ini": read all at
// once at start (Les), held in memory, and written to the file by every setter at
// once, so the file always mirrors the options.
//
// Section and key names are string-table ids. A setter writes first and changes the
// value in memory only when the write succeeded: a read-only or full settings file
// keeps the old value and the caller hears of it through tkl::LastError. Reading
// never fails; missing keys give the defaults. The fourteen number formats are held
// here too (the application's TallFormatForvalter).

#include "core/numformat/TallFormat.h"
#include "toolkit/help/SystemError.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The full path of the settings file, fixed at the first call: the per-user file in
// the program's application-data folder; on a user's first start a "tavowin.ini"
// lying beside the program is copied there, otherwise an empty file is made. When
// the file cannot be made, the per-user path is used all the same: reads give the
// defaults and writes fail and are reported; when not even the folder can be made,
// the run starts from the defaults with a new, empty file in a private folder of its
// own (LagMidlertidigInnstillingsfil), and its settings are not kept. Nothing is ever
// read from the shared temporary folder or written into the program's folder.
std::filesystem::path GiInnstillingsfil();
// The same choice made anew (GiInnstillingsfil makes it once).
std::filesystem::path BestemInnstillingsfil();
// A new, empty settings file in a folder made for it in the temporary folder, open
// to this user only and removed when the program ends.
std::filesystem::path LagMidlertidigInnstillingsfil();
// False for a file from LagMidlertidigInnstillingsfil: its settings end with the run.
bool InnstillingerBeholdes(const std::filesystem::path& fil);
// The same rule for a given per-user file and program folder (the first-start copy).
std::filesystem::path FinnInnstillingsfil(const std::filesystem::path& brukerfil,
                                          const std::filesystem::path& programmappe);

namespace innstilling {
// Sections.
inline constexpr int kAlternativer = 6730;
inline constexpr int kVersjon = 18150;
inline constexpr int kRapport = 18151;
inline constexpr int kForhaandsvisning = 18152;
inline constexpr int kProgramvindu = 18153;
inline constexpr int kNyligeFiler = 18154;
// Keys.
inline constexpr int kMajor = 18160;
inline constexpr int kMinor = 18161;
inline constexpr int kEnterMode = 18162;
inline constexpr int kBakgrunnsberegning = 18163;
inline constexpr int kVinduSynkronisering = 18164;
inline constexpr int kTilpassArrangement = 18165;
inline constexpr int kBackup = 18166;
inline constexpr int kKompresjon = 18167;
inline constexpr int kAutoAdmInfo = 6751;
inline constexpr int kAdvarselNormalprofilVariasjon = 18168;
inline constexpr int kVisAlternativerVedImportOgEksport = 6799;
inline constexpr int kAnimasjon = 18140;
inline constexpr int kMapMode = 18141;
inline constexpr int kSosiVersjon = 18169;
inline constexpr int kTekstbehandler = 18170;
inline constexpr int kHjemmeside = 18171;
inline constexpr int kGisLineTavoPath = 18172;
inline constexpr int kSplash = 18173;
inline constexpr int kFormat = 18174;
inline constexpr int kStil = 18175;
inline constexpr int kSletting = 18176;
inline constexpr int kTegning = 18177;
inline constexpr int kShow = 18180;
inline constexpr int kFlags = 18181;
inline constexpr int kMinX = 18182;
inline constexpr int kMinY = 18183;
inline constexpr int kMaxX = 18184;
inline constexpr int kMaxY = 18185;
inline constexpr int kLeft = 18186;
inline constexpr int kTop = 18187;
inline constexpr int kRight = 18188;
inline constexpr int kBottom = 18189;
inline constexpr int kCaptionState = 18190;
// The range of a number format's two numbers, in the options dialog and in the
// settings file: the most decimals a number is shown with, and the widest field.
inline constexpr int kFlestDesimaler = 4;
inline constexpr int kBredesteTallfelt = 32;
// The SOSI versions the program writes and reads, as the setting names them.
inline constexpr std::array<const char*, 3> kSosiVersjoner = {"3.4", "4.0", "4.1"};
}  // namespace innstilling

// The main window's placement as the section "Programvindu" keeps it.
struct Vindusplassering {
    int show = 10;  // SW_SHOWDEFAULT
    int flags = 0;
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The show commands the placement uses.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWDEFAULT = 10;

// A setting that could not be written: the tkl::LastError of the write, whose text
// names the settings file, the cause in the user's words and that the change is
// not made.
class XInnstillingIkkeLagret : public tkl::LastError {
public:
    explicit XInnstillingIkkeLagret(const std::filesystem::path& fil);
    const char* what() const noexcept override { return tekst_.c_str(); }

private:
    std::string tekst_;
};

class Innstillinger : public TallFormatForvalter {
public:
    explicit Innstillinger(std::filesystem::path fil);

    const std::filesystem::path& Fil() const { return fil_; }

    // Reads every option but the window placement. The version record is brought up
    // to the running program when it is older; a failure to write it does not stop
    // the start.
    void Les();
    // Whether the last Les found the file written by an older program.
    bool ProgrammetErNyere() const { return nyere_; }
    // The values the last Les found outside their kind's range (a number cut short,
    // beyond its range or no number, a choice the program does not know), one line
    // each naming the key, what it held, its range and the default taken in its
    // place; the start says them once. Empty when every value could be taken.
    const std::vector<std::string>& GiUgyldigeVerdier() const { return ugyldige_; }

    // The running program's (major, minor) and the rule that compares versions:
    // major + minor / 100 in single precision.
    static std::pair<int, int> Programversjon();
    static bool ErNyere(std::pair<int, int> program, std::pair<int, int> lagret);
    static std::string StandardHjemmeside();

    int GiEnterMode() const { return enterMode_; }
    bool GiBakgrunnsberegning() const { return bakgrunnsberegning_; }
    bool GiVinduSynkronisering() const { return vinduSynkronisering_; }
    bool GiTilpassArrangement() const { return tilpassArrangement_; }
    bool GiAnimasjon() const { return animasjon_; }
    int GiMapMode() const { return mapMode_; }
    bool GiBackup() const { return backup_; }
    bool GiKompresjon() const { return kompresjon_; }
    bool GiAutoAdmInfo() const { return autoAdmInfo_; }
    bool GiAdvarselNormalprofilVariasjon() const { return advarselNormalprofilVariasjon_; }
    bool GiVisAlternativerVedImportOgEksport() const { return visAlternativer_; }
    const std::string& GiSosiVersjon() const { return sosiVersjon_; }
    // The program reports open in (empty: the one the desktop associates with the
    // report's type): a path, kept in the settings file byte for byte.
    const std::filesystem::path& GiTekstbehandler() const { return tekstbehandler_; }
    const std::string& GiHjemmeside() const { return hjemmeside_; }
    int GiRapportFormat() const { return rapportFormat_; }
    const std::string& GiRapportStil() const { return rapportStil_; }
    bool GiRapportSletting() const { return rapportSletting_; }
    int GiTegning() const { return tegning_; }

    // Each writes its key and then keeps the value; XInnstillingIkkeLagret (a
    // tkl::LastError) when the write fails, with the old value kept.
    void SettEnterMode(int verdi);
    void SettBakgrunnsberegning(bool verdi);
    void SettVinduSynkronisering(bool verdi);
    void SettTilpassArrangement(bool verdi);
    void SettAnimasjon(bool verdi);
    void SettMapMode(int verdi);
    void SettBackup(bool verdi);
    void SettKompresjon(bool verdi);
    void SettAutoAdmInfo(bool verdi);
    void SettAdvarselNormalprofilVariasjon(bool verdi);
    void SettVisAlternativerVedImportOgEksport(bool verdi);
    void SettSosiVersjon(const std::string& verdi);
    void SettTekstbehandler(const std::filesystem::path& verdi);
    void SettHjemmeside(const std::string& verdi);
    void SettRapportFormat(int verdi);
    void SettRapportStil(const std::string& verdi);
    void SettRapportSletting(bool verdi);
    void SettTegning(int verdi);

    // TallFormatForvalter. A kind outside 0 to 13 is std::out_of_range.
    TallFormat* GiTallFormat(unsigned kind) override;
    void SettTallFormat(unsigned kind, const TallFormat& format) override;

    // "Splash" and "GisLineTavoPath" of section "Alternativer", read when asked.
    int GiSplash() const;
    std::string GiGisLineTavoPath() const;

    // Section "Programvindu": the placement with the given defaults for the keys read
    // at start ("Show", "Left", "Top", "Right", "Bottom"), and "CaptionState"
    // (default 1).
    Vindusplassering LesProgramvindu(const Vindusplassering& standard) const;
    // The placement of a first start, and of a file whose placement cannot be taken.
    static Vindusplassering StandardProgramvindu();
    int LesCaptionState() const;
    // Writes every key of the placement and "CaptionState"; a show command of 2 or 7
    // (minimised) is stored as 10. Stops at the first failed write; false then.
    bool SkrivProgramvindu(const Vindusplassering& plassering, bool tittelfelt) const;

private:
    void SkrivInt(int seksjon, int noekkel, int verdi) const;
    void SkrivTekst(int seksjon, int noekkel, const std::string& verdi) const;

    std::filesystem::path fil_;
    bool nyere_ = false;
    int enterMode_ = 0;
    bool bakgrunnsberegning_ = true;
    bool vinduSynkronisering_ = false;
    bool tilpassArrangement_ = true;
    bool animasjon_ = true;
    int mapMode_ = 2;
    bool backup_ = true;
    bool kompresjon_ = true;
    bool autoAdmInfo_ = true;
    bool advarselNormalprofilVariasjon_ = true;
    bool visAlternativer_ = true;
    std::string sosiVersjon_ = "4.1";
    std::filesystem::path tekstbehandler_;
    std::string hjemmeside_;
    int rapportFormat_ = 2;
    std::string rapportStil_ = "Tavo Oxa Rapport - standard";
    bool rapportSletting_ = true;
    int tegning_ = 0;
    std::array<TallFormat, kNumberFormatKinds> formater_{};
    std::vector<std::string> ugyldige_;
};

// Why the settings file cannot be read, in words naming it: not a regular file, too
// large, or any error of the file system (a link that loops, no permission); empty
// when it can be read or does not exist.
std::string InnstillingsfilUlesbar(const std::filesystem::path& fil);
