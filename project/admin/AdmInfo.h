#pragma once
// The administrative information of a project: five texts (name, number, person
// responsible, case officer, remarks), the client and the consultant as contacts,
// and the project file's path, which is never saved.
//
// Stored as "ADMI" 3: the five texts, then the two contacts as "KTKT" 1 objects.
// Versions 1 and 2 held the contacts inline (version 1 without e-mail and web
// address). Contacts travel to other programs as vCard 2.1 cards.

#include "core/persistent/ClassDeclaration.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

class AdmInfo : public virtual Persistent::Class {
public:
    class Kontakt : public virtual Persistent::Class {
    public:
        Kontakt() = default;
        Kontakt(const Kontakt&) = default;
        Kontakt& operator=(const Kontakt&) = default;
        bool operator==(const Kontakt& o) const;

        std::string Navn;
        std::string Adresse;  // several lines, CR LF between them
        std::string Telefon;
        std::string Telefax;
        std::string EPost;
        std::string WWW;

        void SettNavn(std::string tekst) { Navn = std::move(tekst); }
        void SettAdresse(std::string tekst) { Adresse = std::move(tekst); }
        void SettTelefon(std::string tekst) { Telefon = std::move(tekst); }
        void SettTelefax(std::string tekst) { Telefax = std::move(tekst); }
        void SettEPost(std::string tekst) { EPost = std::move(tekst); }
        void SettWWW(std::string tekst) { WWW = std::move(tekst); }

        // The address on one line: each run of CR LF pairs becomes ", " between two
        // parts and disappears at the end; a lone CR or LF stays.
        std::string GiAdresseSomEnLinje() const;

        // Replaces all six texts from the next card of the stream. The card is read
        // whole first: a damaged card throws its reader's error and changes nothing.
        void ImporterVCard(std::istream& in);
        // Writes the contact as one vCard 2.1, all seven properties also when empty.
        void EksporterVCard(std::ostream& out) const;

        // The six texts (Skriv/Les) inside the object "KTKT" 1.
        void Skriv(Persistent::TOStream& out) const;
        void Les(Persistent::TIStream& in);

        TAVO_PERSISTENT(Persistent::tags::KTKT, 1)
        void Write(Persistent::TOStream& out) const override;
        void Read(Persistent::TIStream& in) override;
    };

    AdmInfo() = default;
    AdmInfo(const AdmInfo&) = default;
    AdmInfo& operator=(const AdmInfo&) = default;
    // Equal texts and contacts, the file name included.
    bool operator==(const AdmInfo& o) const;

    std::string ProsjektNavn;
    std::string ProsjektNummer;
    std::string ProsjektAnsvarlig;
    std::string Saksbehandler;
    std::string Kommentar;
    Kontakt Oppdragsgiver;
    Kontakt Konsulent;

    // The project file's path as Windows-1252 text. Never fails: a character that
    // Windows-1252 cannot hold becomes '?'.
    void SettFilnavn(const std::filesystem::path& fil);
    const std::string& GiFilnavn() const { return filnavn_; }

    // The fields between the object header and its end.
    void Skriv(Persistent::TOStream& out) const;
    void Les(Persistent::TIStream& in, int versjon);

    TAVO_PERSISTENT(Persistent::tags::ADMI, 3)
    void Write(Persistent::TOStream& out) const override;
    // The file name is left as it was.
    void Read(Persistent::TIStream& in) override;

private:
    std::string filnavn_;
};
