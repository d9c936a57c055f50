#include "app/shell/NyligeFiler.h"

#include "settings/file/Innstillinger.h"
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
        const std::string tekst = p.GetString(Noekkel(i));
        if (!tekst.empty()) filer_.push_back(fs::path(platform::toUtf8(tekst)));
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
        const std::string verdi = i < filer_.size() ? platform::fromUtf8(filer_[i].string()) : std::string();
        if (!p.WriteString(Noekkel(i), verdi)) {
            ulagret_ = true;
            return false;
        }
    }
    ulagret_ = false;
    return true;
}

std::string NyligeFiler::Forkort(const std::string& sti, std::size_t lengde) {
    if (sti.size() <= lengde) return sti;
    if (lengde <= 3) return sti.substr(sti.size() - lengde);
    const std::size_t skille = sti.rfind('/');
    const std::string navn = skille == std::string::npos ? sti : sti.substr(skille + 1);
    // Even the name alone is too long: its start and its end with "..." between. A
    // project's name often begins with what all the user's projects share (the
    // client, the plan) and ends with what tells them apart (the road), and the end
    // holds the extension: the end gets two parts of the room, the start one.
    if (navn.size() + 4 >= lengde) {
        const std::size_t plass = lengde - 3;
        const std::size_t start = plass / 3;
        return navn.substr(0, start) + "..." + navn.substr(navn.size() - (plass - start));
    }
    // As much of the front as fits, then ".../" and the name.
    return sti.substr(0, lengde - 4 - navn.size()) + ".../" + navn;
}

std::string NyligeFiler::Menytekst(std::size_t indeks, const fs::path& fil) {
    return "&" + std::to_string(indeks + 1) + " " + Forkort(platform::fromUtf8(fil.string()), kTekstlengde);
}
