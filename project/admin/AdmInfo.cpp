/*
 * Keeps a project's texts and its two contacts in persistent streams, and carries a contact to and
 * from a vCard. Write puts the object header around what Skriv writes, and Read takes the header
 * before Les fetches the values in the same order. Les and the vCard import fill a fresh object
 * and assign it as their last step, so an exception on the way leaves the old values standing. A
 * change to the order in Skriv must be made in Les too, and needs a new version number to keep
 * older data readable.
 */
#include "project/admin/AdmInfo.h"

#include "core/persistent/Persistent.h"
#include "core/psl/Storable.h"
#include "platform/Text.h"
#include "toolkit/vcard/VCard.h"

#include <istream>
#include <ostream>
#include <vector>

namespace {

// GiAdresseSomEnLinje steps over and replaces this text as exactly two characters.
constexpr const char* kCrLf = "\r\n";

// Les never asks for the name written here; it is the order of the calls that ties a value to its
// field.
void Felt(Persistent::TOStream& out, const char* navn, const std::string& verdi) {
    out << Persistent::Attribute{"name", navn};
    out << verdi;
}

// The address of an ADR value: street, postal code, locality and country, each
// separator written only between two parts that are both there.
std::string AdresseFraVCard(const std::string& verdi) {
    std::vector<std::string> deler;
    std::string del;
    for (char c : verdi) {
        if (c == ';') {
            deler.push_back(del);
            del.clear();
        } else {
            del += c;
        }
    }
    // The last part has no ';' after it and is still in del; an empty value thus gives one empty
    // part.
    deler.push_back(del);
    // A short value is filled up with empty parts, so the indexes below exist; parts after the
    // seventh are dropped.
    deler.resize(7);
    // street, postal code, locality, country with the separator after each.
    const std::pair<const std::string*, const char*> rekke[] = {
        {&deler[2], kCrLf}, {&deler[5], " "}, {&deler[3], ", "}, {&deler[6], ""}};
    std::string resultat;
    // Holds the separator of the last part written, not of the last one looked at. ";;Storgata
    // 1;Oslo;;0150;Norge" gives "Storgata 1", CR LF, "0150 Oslo, Norge"; without the postal code,
    // CR LF comes straight before "Oslo".
    const char* skille = nullptr;
    for (const auto& [tekst, etter] : rekke) {
        if (tekst->empty()) continue;
        if (skille) resultat += skille;
        resultat += *tekst;
        skille = etter;
    }
    return resultat;
}

}  // namespace

// --- Kontakt -----------------------------------------------------------------------------

bool AdmInfo::Kontakt::operator==(const Kontakt& o) const {
    return Navn == o.Navn && Adresse == o.Adresse && Telefon == o.Telefon && Telefax == o.Telefax &&
           EPost == o.EPost && WWW == o.WWW;
}

std::string AdmInfo::Kontakt::GiAdresseSomEnLinje() const {
    std::string tekst = Adresse;
    // The search goes on from the last change, not from the start. "A", CR LF, CR LF, "B" first
    // loses the second pair, then becomes "A, B".
    std::size_t pos = 0;
    while ((pos = tekst.find(kCrLf, pos)) != std::string::npos) {
        while (tekst.compare(pos + 2, 2, kCrLf) == 0) tekst.erase(pos + 2, 2);
        if (pos + 2 < tekst.size()) {
            tekst.replace(pos, 2, ", ");
        } else {
            tekst.erase(pos, 2);
        }
    }
    return tekst;
}

void AdmInfo::Kontakt::ImporterVCard(std::istream& in) {
    tkl::vcard::Card kort;
    tkl::vcard::Read(in, kort);
    Kontakt ny;
    for (const auto& p : kort.properties) {
        if (p.name == "ORG") {
            // ORG overwrites a name taken from FN, and FN fills in only while the name is empty,
            // so the organisation wins whichever comes first.
            ny.Navn = p.value;
        } else if (p.name == "FN") {
            if (ny.Navn.empty()) ny.Navn = p.value;
        } else if (p.name == "TEL") {
            if (!p.HasParameter("WORK")) continue;
            // VOICE is tested first: a number marked both VOICE and FAX becomes the telephone and
            // leaves the telefax alone.
            if (p.HasParameter("VOICE"))
                ny.Telefon = p.value;
            else if (p.HasParameter("FAX"))
                ny.Telefax = p.value;
        } else if (p.name == "ADR") {
            if (p.HasParameter("WORK")) ny.Adresse = AdresseFraVCard(p.value);
        } else if (p.name == "URL") {
            if (p.HasParameter("WORK")) ny.WWW = p.value;
        } else if (p.name == "EMAIL") {
            // The first INTERNET address is kept until one marked PREF comes, which replaces it;
            // among several PREF entries the last one stays.
            if (p.HasParameter("INTERNET") && (ny.EPost.empty() || p.HasParameter("PREF"))) ny.EPost = p.value;
        }
    }
    // What the project could not save does not come in.
    PSL::CheckImport(ny);
    *this = ny;
}

void AdmInfo::Kontakt::EksporterVCard(std::ostream& out) const {
    tkl::vcard::Card kort;
    kort.Add(tkl::vcard::Property("", "FN", Navn));
    kort.Add(tkl::vcard::Property("", "ORG", Navn));
    kort.Add(tkl::vcard::Property("", "TEL", "WORK;VOICE", Telefon));
    kort.Add(tkl::vcard::Property("", "TEL", "WORK;FAX", Telefax));
    // The two semicolons put the whole address in the street part. AdresseFraVCard then finds the
    // other parts empty and gives the street back unchanged, line breaks included.
    kort.Add(tkl::vcard::Property("", "ADR", "WORK;ENCODING=QUOTED-PRINTABLE", ";;" + Adresse));
    kort.Add(tkl::vcard::Property("", "URL", "WORK", WWW));
    kort.Add(tkl::vcard::Property("", "EMAIL", "PREF;INTERNET", EPost));
    tkl::vcard::Write(out, kort);
}

void AdmInfo::Kontakt::Skriv(Persistent::TOStream& out) const {
    Felt(out, "Navn", Navn);
    Felt(out, "Adresse", Adresse);
    Felt(out, "Telefon", Telefon);
    Felt(out, "Telefax", Telefax);
    Felt(out, "EPost", EPost);
    Felt(out, "WWW", WWW);
}

void AdmInfo::Kontakt::Les(Persistent::TIStream& in) {
    Kontakt ny;
    in >> ny.Navn >> ny.Adresse >> ny.Telefon >> ny.Telefax >> ny.EPost >> ny.WWW;
    *this = ny;
}

void AdmInfo::Kontakt::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Skriv(out);
    out.EndObject(header);
}

void AdmInfo::Kontakt::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    Les(in);
    in.EndObject(header);
}

// --- AdmInfo ---------------------------------------------------------------------------

bool AdmInfo::operator==(const AdmInfo& o) const {
    return ProsjektNavn == o.ProsjektNavn && ProsjektNummer == o.ProsjektNummer &&
           ProsjektAnsvarlig == o.ProsjektAnsvarlig && Saksbehandler == o.Saksbehandler &&
           Kommentar == o.Kommentar && Oppdragsgiver == o.Oppdragsgiver && Konsulent == o.Konsulent &&
           filnavn_ == o.filnavn_;
}

void AdmInfo::SettFilnavn(const std::filesystem::path& fil) {
    // Paths are UTF-8 on this system; what Windows-1252 cannot hold becomes '?'.
    filnavn_ = platform::fromUtf8(fil.string());
}

void AdmInfo::Skriv(Persistent::TOStream& out) const {
    Felt(out, "ProsjektNavn", ProsjektNavn);
    Felt(out, "ProsjektNummer", ProsjektNummer);
    Felt(out, "ProsjektAnsvarlig", ProsjektAnsvarlig);
    Felt(out, "Saksbehandler", Saksbehandler);
    Felt(out, "Kommentar", Kommentar);
    out << Persistent::Attribute{"name", "Oppdragsgiver"};
    // Goes out as an object with its own header, which is why Les calls Read on the contact from
    // version 3 on.
    out << Oppdragsgiver;
    out << Persistent::Attribute{"name", "Konsulent"};
    out << Konsulent;
}

void AdmInfo::Les(Persistent::TIStream& in, int versjon) {
    AdmInfo ny;
    in >> ny.ProsjektNavn >> ny.ProsjektNummer >> ny.ProsjektAnsvarlig >> ny.Saksbehandler >> ny.Kommentar;
    if (versjon >= 3) {
        ny.Oppdragsgiver.Read(in);
        ny.Konsulent.Read(in);
    } else {
        // The older layouts have the client's texts before the consultant's, without headers. In
        // version 1 the e-mail and web address stay empty.
        for (Kontakt* k : {&ny.Oppdragsgiver, &ny.Konsulent}) {
            in >> k->Navn >> k->Adresse >> k->Telefon >> k->Telefax;
            if (versjon == 2) in >> k->EPost >> k->WWW;
        }
    }
    // The stream has no file name, so it is carried over; otherwise the assignment below would
    // clear it.
    ny.filnavn_ = filnavn_;
    *this = ny;
}

void AdmInfo::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Skriv(out);
    out.EndObject(header);
}

void AdmInfo::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    // The version found in the stream, not the current one, decides which layout Les expects.
    const int versjon = in.ReadHeader(header);
    Les(in, versjon);
    in.EndObject(header);
}
