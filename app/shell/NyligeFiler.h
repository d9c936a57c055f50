#pragma once
// The recent-file list of the "&Fil" menu: at most four project files, the newest
// first, kept in the settings file (section "Nylige filer", keys "Fil1" to "Fil4")
// as paths (platform::profilePathText: a name in any script comes back byte for
// byte) and shown with menu texts of at most 40 characters.

#include <filesystem>
#include <string>
#include <vector>

class NyligeFiler {
public:
    static constexpr std::size_t kAntall = 4;
    static constexpr std::size_t kTekstlengde = 40;

    explicit NyligeFiler(std::filesystem::path innstillingsfil);

    // Reads the list from the settings file (missing entries are skipped).
    void Les();
    // Puts the file first (moving it when it is there already) and writes the list;
    // false when the write failed (the list in memory is kept all the same).
    bool LeggTil(const std::filesystem::path& fil);
    bool Fjern(const std::filesystem::path& fil);
    const std::vector<std::filesystem::path>& Filer() const { return filer_; }
    // Whether the list in memory is not in the settings file (its last write
    // failed), and the list written again; false when that fails too.
    bool Ulagret() const { return ulagret_; }
    bool Lagre() { return Skriv(); }

    // "&1 " and the entry in the one form every entry has: the file's name, then its
    // folder in brackets, "strekning.psl (.../veier/fylkesvei)", in at most 40
    // characters. The folder gives up its front (where the user's projects share
    // their folders) and keeps the end that tells them apart; a name too long for
    // its room keeps its start and its end (Forkort).
    static std::string Menytekst(std::size_t indeks, const std::filesystem::path& fil);
    // The menu texts of a whole list: where two entries have the same name (and
    // would read the same), their names give way so that more of their folders show.
    static std::vector<std::string> Menytekster(const std::vector<std::filesystem::path>& filer);
    // A path shortened to `lengde` characters by replacing folders in the middle with
    // "..."; a file name too long by itself keeps its start and, twice as long, its
    // end (the road's name and the extension), with "..." between.
    static std::string Forkort(const std::string& sti, std::size_t lengde);

private:
    bool Skriv() const;

    std::filesystem::path innstillingsfil_;
    std::vector<std::filesystem::path> filer_;
    mutable bool ulagret_ = false;
};
