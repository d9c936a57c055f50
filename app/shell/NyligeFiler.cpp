#include "app/shell/NyligeFiler.h"

#include "settings/file/Innstillinger.h"
#include "platform/InputFile.h"
#include "platform/Text.h"
#include "toolkit/util/Settings.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

std::string Noekkel(std::size_t i) { return "Fil" + std::to_string(i + 1); }

bool SammeFil(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

}  // namespace

NyligeFiler::NyligeFiler(fs::path innstillingsfil) : innstillingsfil_(std::move(innstillingsfil)) {}

void NyligeFiler::Les() {
    filer_.clear();
    const owl::TProfile p = tkl::owl::CreateProfile(innstilling::kNyligeFiler, innstillingsfil_);
    for (std::size_t i = 0; i < kAntall; ++i) {
        fs::path fil = p.GetPath(Noekkel(i));
        if (!fil.empty()) filer_.push_back(std::move(fil));
    }
}

bool NyligeFiler::LeggTil(const fs::path& fil) {
    std::error_code ec;
    fs::path absolutt = fs::absolute(fil, ec);
    if (ec) absolutt = fil;
    std::erase_if(filer_, [&](const fs::path& f) { return SammeFil(f, absolutt); });
    filer_.insert(filer_.begin(), absolutt);
    if (filer_.size() > kAntall) filer_.resize(kAntall);
    return Skriv();
}

bool NyligeFiler::Fjern(const fs::path& fil) {
    std::erase_if(filer_, [&](const fs::path& f) { return SammeFil(f, fil); });
    return Skriv();
}

bool NyligeFiler::Skriv() const {
    const owl::TProfile p = tkl::owl::CreateProfile(innstilling::kNyligeFiler, innstillingsfil_);
    for (std::size_t i = 0; i < kAntall; ++i) {
        if (!p.WritePath(Noekkel(i), i < filer_.size() ? filer_[i] : fs::path())) {
            ulagret_ = true;
            return false;
        }
    }
    ulagret_ = false;
    return true;
}

namespace {

// The texts are laid out by their letters, not their bytes: a name in any script
// keeps its letters (platform::shownText), each one character of the room.
using Bokstaver = std::u32string;

Bokstaver Kort(const Bokstaver& sti, std::size_t lengde) {
    if (sti.size() <= lengde) return sti;
    if (lengde <= 3) return sti.substr(sti.size() - lengde);
    const std::size_t skille = sti.rfind(U'/');
    const Bokstaver navn = skille == Bokstaver::npos ? sti : sti.substr(skille + 1);
    // Even the name alone is too long: its start and its end with "..." between. A
    // project's name often begins with what all the user's projects share (the
    // client, the plan) and ends with what tells them apart (the road), and the end
    // holds the extension: the end gets two parts of the room, the start one.
    if (navn.size() + 4 >= lengde) {
        const std::size_t plass = lengde - 3;
        const std::size_t start = plass / 3;
        return navn.substr(0, start) + U"..." + navn.substr(navn.size() - (plass - start));
    }
    // As much of the front as fits, then ".../" and the name.
    return sti.substr(0, lengde - 4 - navn.size()) + U".../" + navn;
}

// A part of a path as it is shown: its letters, a control character (a line break
// in a folder's name) as the replacement character, so that the entry keeps one line.
Bokstaver Vist(const fs::path& del) {
    Bokstaver tekst = platform::shownLetters(platform::shownPath(del));
    for (char32_t& c : tekst)
        if (c < 0x20 || c == 0x7F) c = U'\uFFFD';
    return tekst;
}

}  // namespace

std::string NyligeFiler::Forkort(const std::string& sti, std::size_t lengde) {
    return platform::fromLetters(Kort(platform::shownLetters(sti), lengde));
}

namespace {

// The room of an entry's name.
constexpr std::size_t kNavnerom = 25;

// The folders of a path from its root, the root itself left out.
std::vector<Bokstaver> Mapper(const fs::path& mappe) {
    std::vector<Bokstaver> deler;
    for (const fs::path& del : mappe.relative_path()) deler.push_back(Vist(del));
    return deler;
}

// The folder as it is shown: the whole of it, or where it must tell the entry from
// others of the same name (`skiller`, the indices of the folders that differ from
// theirs), those folders and the last, with "..." for the ones between.
Bokstaver Mappetekst(const fs::path& mappe, const std::vector<std::size_t>& skiller) {
    if (skiller.empty()) return Vist(mappe);
    const std::vector<Bokstaver> deler = Mapper(mappe);
    std::vector<std::size_t> vis;
    for (std::size_t i : skiller)
        if (i < deler.size()) vis.push_back(i);
    if (!deler.empty()) vis.push_back(deler.size() - 1);
    std::sort(vis.begin(), vis.end());
    vis.erase(std::unique(vis.begin(), vis.end()), vis.end());
    Bokstaver tekst;
    std::size_t neste = 0;
    for (std::size_t i : vis) {
        if (i != neste) tekst += U"/...";
        tekst += (i == 0 && !mappe.has_root_path() ? U"" : U"/") + deler[i];
        neste = i + 1;
    }
    if (tekst.rfind(U"/...", 0) == 0) tekst.erase(0, 1);
    return tekst;
}

// "strekning.psl (.../veier/fylkesvei)" in at most `lengde` characters.
std::string Oppfoering(const fs::path& fil, std::size_t lengde, const std::vector<std::size_t>& skiller) {
    const Bokstaver navn = Kort(Vist(fil.filename()), kNavnerom);
    if (!fil.has_parent_path()) return platform::fromLetters(navn);
    const Bokstaver mappe = Mappetekst(fil.parent_path(), skiller);
    const std::size_t rom = lengde - navn.size() - 3;
    if (mappe.size() <= rom) return platform::fromLetters(navn + U" (" + mappe + U")");
    // The end of the folder, from a separator where one falls in it, after "...".
    Bokstaver slutt = mappe.substr(mappe.size() - (rom - 3));
    const std::size_t skille = slutt.find(U'/');
    if (skille != Bokstaver::npos && skille > 0 && skille + 1 < slutt.size()) slutt = slutt.substr(skille);
    return platform::fromLetters(navn + U" (..." + slutt + U")");
}

std::string MedNummer(std::size_t indeks, const std::string& tekst) {
    return "&" + std::to_string(indeks + 1) + " " + tekst;
}

}  // namespace

std::string NyligeFiler::Menytekst(std::size_t indeks, const fs::path& fil) {
    return MedNummer(indeks, Oppfoering(fil, kTekstlengde, {}));
}

std::vector<std::string> NyligeFiler::Menytekster(const std::vector<fs::path>& filer) {
    std::vector<std::string> tekster;
    for (std::size_t i = 0; i < filer.size(); ++i) {
        // For every other entry of the same name, the first folder where the two part.
        std::vector<std::size_t> skiller;
        const std::vector<Bokstaver> mine = Mapper(filer[i].parent_path());
        for (std::size_t j = 0; j < filer.size(); ++j) {
            if (j == i || filer[j].filename() != filer[i].filename()) continue;
            const std::vector<Bokstaver> andre = Mapper(filer[j].parent_path());
            std::size_t k = 0;
            while (k < mine.size() && k < andre.size() && mine[k] == andre[k]) ++k;
            skiller.push_back(k);
        }
        tekster.push_back(MedNummer(i, Oppfoering(filer[i], kTekstlengde, skiller)));
    }
    return tekster;
}
