/*
 * Stores the title block texts, page numbers and revision table of a drawing and saves them to the
 * project file. Changes made by the user go through Marker, which flags the owning job, while
 * reading and the values written during drawing do not. Copying goes through KopierFra, which
 * leaves the owner alone. Administrative information is not kept here but fetched from the owner's
 * project on each call.
 */
#include "printing/info/UtskriftInfo.h"

#include "printing/job/Utskrift.h"
#include "project/commands/ParsellHandling.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

UtskriftInfo::UtskriftInfo(const UtskriftInfo& other) : Persistent::Class(other) { KopierFra(other); }

UtskriftInfo& UtskriftInfo::operator=(const UtskriftInfo& other) {
    // Assigning an info to itself changes nothing, so it does not mark the job either.
    if (this != &other) {
        Marker();
        KopierFra(other);
    }
    return *this;
}

// A new data member must be added here, or copies and assignments will lose it. The last drawn
// scale texts and page come along too; eier_ is left out on purpose.
void UtskriftInfo::KopierFra(const UtskriftInfo& other) {
    tekster_ = other.tekster_;
    tegnet_ = other.tegnet_;
    tegnetSide_ = other.tegnetSide_;
    sidenummer_ = other.sidenummer_;
    foersteSidenummer_ = other.foersteSidenummer_;
    revisjoner_ = other.revisjoner_;
}

void UtskriftInfo::Marker() {
    if (eier_) eier_->SetDirty(true);
}

// The index is not checked and must be 0 to 7; the setters pass fixed positions from 0 to 5.
void UtskriftInfo::Sett(int i, std::string tekst) {
    Marker();
    tekster_[static_cast<std::size_t>(i)] = std::move(tekst);
}

void UtskriftInfo::SettFoersteSidenummer(int n) {
    Marker();
    foersteSidenummer_ = n;
}

void UtskriftInfo::SettMaalestokktekster(std::string horisontal, std::string vertikal) {
    tegnet_ = {std::move(horisontal), std::move(vertikal)};
}

void UtskriftInfo::SettInnRevisjon(std::size_t i, const Revisjon& revisjon) {
    // An index equal to the size is allowed and appends the row. The check comes before Marker, so
    // a refused call leaves the job unmarked.
    if (i > revisjoner_.size()) throw std::out_of_range("UtskriftInfo::SettInnRevisjon: posisjon utenfor listen");
    Marker();
    revisjoner_.insert(revisjoner_.begin() + static_cast<std::ptrdiff_t>(i), revisjon);
}

void UtskriftInfo::EndreRevisjon(std::size_t i, const Revisjon& revisjon) {
    if (i >= revisjoner_.size()) throw std::out_of_range("UtskriftInfo::EndreRevisjon: posisjon utenfor listen");
    Marker();
    revisjoner_[i] = revisjon;
}

void UtskriftInfo::SlettRevisjon(std::size_t i) {
    if (i >= revisjoner_.size()) throw std::out_of_range("UtskriftInfo::SlettRevisjon: posisjon utenfor listen");
    Marker();
    revisjoner_.erase(revisjoner_.begin() + static_cast<std::ptrdiff_t>(i));
}

void UtskriftInfo::SettTommeRevisjoner() { revisjoner_.assign(3, Revisjon{}); }

const AdmInfo& UtskriftInfo::GiAdmInfo() const {
    // The result is a reference, so the empty information must outlive the call; hence one static
    // object shared by all infos.
    static const AdmInfo tom;
    if (eier_ && eier_->GiParsell()) return eier_->GiParsell()->GiAdmInfo();
    return tom;
}

namespace {

// Removes blanks at both ends but not inside, so " 12 34 " gives "12 34". Text with only blanks
// becomes empty, which lets GiKonsulentkontakt skip it.
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    const auto a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

}  // namespace

std::string UtskriftInfo::GiKonsulentkontakt() const {
    const AdmInfo::Kontakt& k = GiAdmInfo().Konsulent;
    const std::pair<int, std::string> deler[] = {{3100, Trim(k.Telefon)}, {3101, Trim(k.Telefax)}, {3102, Trim(k.EPost)}};
    std::string resultat;
    // The comma is added only once something is in the result, so a missing first number leaves no
    // leading comma. Telephone 123 and telefax 456 without e-mail give two parts joined by ", ".
    for (const auto& [id, tekst] : deler) {
        if (tekst.empty()) continue;
        if (!resultat.empty()) resultat += ", ";
        resultat += tkl::LoadStringA(id) + ": " + tekst;
    }
    return resultat;
}

void UtskriftInfo::SettAdmInfo(const AdmInfo& admInfo) {
    if (!eier_ || !eier_->GiParsell()) return;
    ParsellHandling::EndreAdmInfo(*eier_->GiParsell(), admInfo);
}

// The order is the file format and must match Read: eight texts, two page numbers, the row count,
// then the rows. The stored scale texts and page number are written, not the drawn ones.
void UtskriftInfo::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    for (const std::string& t : tekster_) out << t;
    out << sidenummer_ << foersteSidenummer_;
    out << static_cast<int>(revisjoner_.size());
    for (const Revisjon& r : revisjoner_)
        for (const std::string& t : r.tekst) out << t;
    out.EndObject(header);
}

void UtskriftInfo::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    // Everything is read into locals first, so an error thrown on the way leaves this info as it
    // was.
    std::array<std::string, kAntallTekster> tekster;
    for (std::string& t : tekster) in >> t;
    int side = 1, foerste = 1;
    in >> side >> foerste;
    std::vector<Revisjon> revisjoner;
    // Version 1 has no revision table in the file, so three empty rows are supplied.
    if (versjon < 2) {
        revisjoner.assign(3, Revisjon{});
    } else {
        // Eight texts a row, each at least its line end; a count carries no sign.
        const std::uint64_t n = in.ReadCount(Revisjon::kAntallFelt);
        // Write stores the count as an int, so a larger number cannot come from it and is refused
        // before memory is set aside for the rows.
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) in.ThrowInputError();
        revisjoner.resize(static_cast<std::size_t>(n));
        for (Revisjon& r : revisjoner)
            for (std::string& t : r.tekst) in >> t;
    }
    in.EndObject(header);
    // Reached only after the object's end has been read. The moves cannot throw, so the info never
    // ends up half replaced.
    tekster_ = std::move(tekster);
    sidenummer_ = side;
    foersteSidenummer_ = foerste;
    revisjoner_ = std::move(revisjoner);
}
