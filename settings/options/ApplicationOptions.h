#pragma once
// The application's user options as the options sheet sees them. The application
// object implements this; the sheet only moves values between its controls and
// these getters and setters.
//
// Every setter stores the value and writes it to the settings file at once. A write
// that fails raises tkl::LastError and leaves the value in memory as it was.

#include "core/numformat/TallFormat.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

class ApplicationOptions {
public:
    virtual ~ApplicationOptions() = default;

    // 0 none, 1 down, 2 right, 3 as tab.
    virtual int GiEnterMode() const = 0;
    virtual void SettEnterMode(int verdi) = 0;
    virtual bool GiVinduSynkronisering() const = 0;
    virtual void SettVinduSynkronisering(bool verdi) = 0;
    virtual bool GiBakgrunnsberegning() const = 0;
    virtual void SettBakgrunnsberegning(bool verdi) = 0;
    virtual bool GiAnimasjon() const = 0;
    virtual void SettAnimasjon(bool verdi) = 0;
    virtual bool GiBackup() const = 0;
    virtual void SettBackup(bool verdi) = 0;
    virtual bool GiKompresjon() const = 0;
    virtual void SettKompresjon(bool verdi) = 0;
    virtual bool GiAutoAdmInfo() const = 0;
    virtual void SettAutoAdmInfo(bool verdi) = 0;
    virtual bool GiAdvarselNormalprofilVariasjon() const = 0;
    virtual void SettAdvarselNormalprofilVariasjon(bool verdi) = 0;
    virtual bool GiVisAlternativerVedImportOgEksport() const = 0;
    virtual void SettVisAlternativerVedImportOgEksport(bool verdi) = 0;
    virtual bool GiTilpassArrangement() const = 0;
    virtual void SettTilpassArrangement(bool verdi) = 0;
    virtual std::string GiHjemmeside() const = 0;
    virtual void SettHjemmeside(const std::string& verdi) = 0;
    // "3.4", "4.0" or "4.1".
    virtual std::string GiSosiVersjon() const = 0;
    virtual void SettSosiVersjon(const std::string& verdi) = 0;
    // 2 tenths, 3 hundredths of a millimetre.
    virtual int GiMapMode() const = 0;
    virtual void SettMapMode(int verdi) = 0;
    // 0 plain text, 1 RTF, 2 HTML.
    virtual int GiRapportFormat() const = 0;
    virtual void SettRapportFormat(int verdi) = 0;
    virtual std::string GiRapportStil() const = 0;
    virtual void SettRapportStil(const std::string& verdi) = 0;
    // Empty: the program the desktop associates with the report's file type.
    virtual std::filesystem::path GiTekstbehandler() const = 0;
    virtual void SettTekstbehandler(const std::filesystem::path& verdi) = 0;
    virtual bool GiRapportSletting() const = 0;
    virtual void SettRapportSletting(bool verdi) = 0;

    // The number formats of the fourteen quantity kinds.
    virtual TallFormatForvalter& GiTallformater() = 0;

    // The per-user folder of report style sheets (".css" files).
    virtual std::filesystem::path StyleSheetFolder() const = 0;

    // The number of temporary report files the program has made and not yet
    // deleted, and their total size in bytes.
    virtual std::pair<std::size_t, std::uintmax_t> TellMidlertidigeFiler() const = 0;
    // Deletes them; a file that cannot be deleted stays on the list, one that is
    // gone already counts as deleted.
    virtual void SlettMidlertidigeFiler() = 0;
};
