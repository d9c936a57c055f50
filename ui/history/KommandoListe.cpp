#include "ui/history/KommandoListe.h"

#include "core/action/Macro.h"
#include "core/errors/ReadError.h"
#include "core/psl/TIStream_PSL.h"
#include "platform/DocumentChanges.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <iterator>
#include <sstream>
#include <vector>

namespace kommandoliste {

std::string Tekst(const std::string& prefix, const std::string& beskrivelse) {
    std::string tekst = prefix + " " + beskrivelse;
    if (tekst.size() > kMaksTekst) tekst = tekst.substr(0, kMaksTekst - 3) + "...";
    return tekst;
}

Liste LagListe(const Action::History& historie) {
    Liste liste;
    const std::string utfoerte = tkl::LoadStringA(kUtfoerte);
    const std::string angret = tkl::LoadStringA(kAngret);
    const std::size_t posisjon = historie.Position();
    const std::size_t antall = historie.Size();
    for (std::size_t i = antall; i-- > 0;) {
        const bool utfoert = i < posisjon;
        if (i + 1 == posisjon) liste.nyesteUtfoerte = static_cast<int>(liste.poster.size());
        liste.poster.push_back(Tekst(utfoert ? utfoerte : angret, historie.At(i).Description()));
    }
    if (posisjon == 0) liste.nyesteUtfoerte = static_cast<int>(liste.poster.size());
    return liste;
}

std::optional<Steg> StegFor(int valgt, int nyesteUtfoerte, int antallPoster) {
    if (valgt < 0 || valgt >= antallPoster) return std::nullopt;
    if (valgt < nyesteUtfoerte) return Steg{true, static_cast<unsigned>(nyesteUtfoerte - valgt)};
    return Steg{false, static_cast<unsigned>(valgt - nyesteUtfoerte + 1)};
}

Nedtrekk LagNedtrekk(const Action::History& historie, bool angre) {
    Nedtrekk n;
    const std::string prefix = tkl::LoadStringA(angre ? kAngre : kGjoerOm);
    const std::size_t posisjon = historie.Position();
    std::vector<std::size_t> indekser;
    if (angre)
        for (std::size_t i = posisjon; i-- > 0;) indekser.push_back(i);
    else
        for (std::size_t i = posisjon; i < historie.Size(); ++i) indekser.push_back(i);
    for (std::size_t k = 0; k < indekser.size(); ++k) {
        if (k == kNedtrekk) {
            n.flere = true;
            break;
        }
        n.poster.push_back(Tekst(prefix, historie.At(indekser[k]).Description()));
    }
    return n;
}

namespace {

// "Kommandoen "endring av vinkelpunkt #3" på linje 12 kan ikke utføres (grunn)."
std::string KanIkkeUtfoeres(Action::Command& kommando, std::string grunn, long linje = 0) {
    std::string tekst = "Kommandoen \"" + kommando.Description() + "\"";
    if (linje > 0) tekst += " p\xE5 linje " + std::to_string(linje);
    tekst += " kan ikke utf\xF8res";
    if (!grunn.empty() && grunn.back() == '.') grunn.pop_back();
    if (!grunn.empty()) tekst += " (" + grunn + ")";
    return tekst + ".";
}

// The lines a refusal of a command read from a text names: its first, and for a
// refusal of the values it brings in (its check at the gate, its doing), the line of
// those values where the command tells where they stood.
struct Linjer {
    const std::string* tekst = nullptr;  // the text the commands were read from
    long kommando = 0;                   // the command's first line; 0: not known

    long Verdier(const Action::Command& k) const {
        const std::streamoff sted = k.ValuesPlace();
        if (!tekst || sted < 0) return kommando;
        return readerror::LineInText(*tekst, static_cast<long long>(sted)).value_or(kommando);
    }
};

// A refusal after which the project is as it was.
std::string Uendret(const std::string& tekst) { return tekst + " Prosjektet er ikke endret."; }

// Does a command; its refusal names it, its line and why (the command's own words:
// the value and the rule it breaks, where the command gives them).
void Utfoer(Action::Command& kommando, const Linjer& linjer) {
    try {
        kommando.Do();
    } catch (const Feil&) {
        throw;
    } catch (const std::exception& e) {
        throw Feil(KanIkkeUtfoeres(kommando, e.what(), linjer.Verdier(kommando)));
    }
}

// Every command of an entry, those inside a compound command one by one (the
// compound itself is valid when any one of them is). `linjer`: the entry's in the
// file.
void Sjekk(Action::Command& kommando, const Linjer& linjer) {
    if (auto* makro = dynamic_cast<Action::Macro*>(&kommando)) {
        for (std::size_t i = 0; i < makro->Size(); ++i) Sjekk(makro->At(i), linjer);
        return;
    }
    const long linje = linjer.kommando;
    bool gyldig = false;
    try {
        gyldig = kommando.IsValid();
    } catch (const std::exception& e) {
        // A reference that resolves to nothing fails the check with the command's error.
        throw Feil(KanIkkeUtfoeres(kommando, e.what(), linje));
    }
    // What it would bring in passes the gate of every import, as a file's data does:
    // a value the project could not save, or one outside its kind's range, never
    // comes in this way either. The gate also says why a command whose element
    // cannot be made is not valid.
    try {
        kommando.CheckImport();
    } catch (const std::exception& e) {
        throw Feil(KanIkkeUtfoeres(kommando, e.what(), linjer.Verdier(kommando)));
    }
    if (!gyldig) throw Feil(KanIkkeUtfoeres(kommando, std::string(), linje));
}

// Does a command, those inside a compound command one by one, each checked first;
// what was done is recorded for the way back. A refusal names the command, its line
// and why.
void SjekkOgUtfoer(Action::Command& kommando, std::vector<Action::Command*>& gjort, const Linjer& linjer) {
    if (auto* makro = dynamic_cast<Action::Macro*>(&kommando)) {
        for (std::size_t i = 0; i < makro->Size(); ++i) SjekkOgUtfoer(makro->At(i), gjort, linjer);
        return;
    }
    Sjekk(kommando, linjer);
    Utfoer(kommando, linjer);
    gjort.push_back(&kommando);
}

// Back to where the project was, newest first; the failure's text with that of an
// undo that failed too.
template <class Angre>
[[noreturn]] void Tilbake(std::string tekst, Angre angre) {
    try {
        angre();
    } catch (const std::exception& undoError) {
        tekst += "\n";
        tekst += undoError.what();
    }
    throw Feil(tekst);
}

}  // namespace

namespace {

// The history of a file's text; Feil naming the line where reading stopped.
void Les(const std::string& tekst, Action::History& fil) {
    try {
        std::istringstream kopi(tekst);
        PSL::TIStream_PSL in(kopi);
        fil.Read(in);
    } catch (const std::exception& e) {
        throw Feil(readerror::InText(tekst, e));
    }
}

}  // namespace

void Kontroller(std::istream& kilde) {
    const std::string tekst{std::istreambuf_iterator<char>(kilde), std::istreambuf_iterator<char>()};
    Action::History fil;
    Les(tekst, fil);
}

bool SpillAv(std::istream& kilde, Action::History& historie, const std::function<bool()>& bekreft,
             bool hverForSeg) {
    // The text is kept, so that a refusal can name the line of its command.
    const std::string tekst{std::istreambuf_iterator<char>(kilde), std::istreambuf_iterator<char>()};
    Action::History fil;
    Les(tekst, fil);
    if (bekreft && !bekreft()) return false;
    const std::size_t antall = fil.Position();
    // 0 for a command whose place the text does not hold.
    const auto linje = [&](std::size_t i) {
        return Linjer{&tekst, readerror::LineInText(tekst, static_cast<long long>(fil.ReadPlace(i))).value_or(0)};
    };
    // A refused replay leaves the project as it was, its changed mark too: the
    // commands done before the refusal marked their documents changed, and undoing
    // them does not make the project unchanged again.
    platform::KeptDocumentMarks merker;
    if (hverForSeg) {
        std::vector<Action::Command*> gjort;
        try {
            for (std::size_t i = 0; i < antall; ++i) SjekkOgUtfoer(fil.At(i), gjort, linje(i));
        } catch (const std::exception& e) {
            Tilbake(Uendret(e.what()), [&] {
                while (!gjort.empty()) {
                    gjort.back()->Undo();
                    gjort.pop_back();
                }
                merker.Restore();
            });
        }
        historie = fil;
        return true;
    }
    // Every command is checked against the open project before the first is done.
    try {
        for (std::size_t i = 0; i < antall; ++i) Sjekk(fil.At(i), linje(i));
    } catch (const Feil& e) {
        throw Feil(Uendret(e.what()));
    }
    std::size_t utfoert = 0;
    try {
        for (; utfoert < antall; ++utfoert) {
            Action::Command& kommando = fil.At(utfoert);
            if (!kommando.IsValid()) throw Feil(KanIkkeUtfoeres(kommando, std::string(), linje(utfoert).kommando));
            Utfoer(kommando, linje(utfoert));
        }
    } catch (const std::exception& e) {
        Tilbake(Uendret(e.what()), [&] {
            while (utfoert > 0) fil.At(--utfoert).Undo();
            merker.Restore();
        });
    }
    historie = fil;
    return true;
}

namespace {

// The number of done commands a journal's text stores on its last line, where the
// history writes it after its commands; nothing when that line is not one.
std::optional<std::size_t> UtfoerteIJournal(const std::string& tekst) {
    std::size_t slutt = tekst.find_last_not_of(" \t\r\n");
    if (slutt == std::string::npos) return std::nullopt;
    const std::size_t start = tekst.find_last_of("\r\n", slutt) + 1;
    std::size_t antall = 0;
    const char* foerst = tekst.data() + start;
    const char* sist = tekst.data() + slutt + 1;
    const auto [ptr, feil] = std::from_chars(foerst, sist, antall);
    if (feil != std::errc() || ptr != sist) return std::nullopt;
    return antall;
}

// A journal whose whole text cannot be read: the commands before the first that cannot
// be, read into `fil`, and the words of why that one cannot (naming its line). The
// error of the whole when not even the first command can be read, or when the number
// of done commands cannot be told.
std::string LesTilSkade(const std::string& tekst, Action::History& fil, const Feil& helt) {
    const std::optional<std::size_t> utfoerte = UtfoerteIJournal(tekst);
    if (!utfoerte) throw helt;
    std::exception_ptr skade;
    std::streamoff stoppet = -1;
    try {
        std::istringstream kopi(tekst);
        PSL::TIStream_PSL in(kopi);
        skade = fil.ReadUpToDamage(in, *utfoerte, stoppet);
    } catch (const std::exception&) {
        throw helt;
    }
    if (fil.Position() == 0) throw helt;
    if (!skade) return helt.what();
    try {
        std::rethrow_exception(skade);
    } catch (const std::exception& e) {
        std::string grunn = readerror::InText(tekst, e);
        // An error that gives no place of its own (a part of another kind than the
        // one expected) is named by the line the reading stopped on: the last one
        // it took.
        const std::optional<long> linje =
            stoppet > 0 ? readerror::LineInText(tekst, static_cast<long long>(stoppet) - 1) : std::nullopt;
        if (grunn.rfind("Linje ", 0) != 0 && grunn.find(" linje ") == std::string::npos && linje)
            grunn = "Linje " + std::to_string(*linje) + ": " + grunn;
        return grunn;
    } catch (...) {
        return helt.what();
    }
}

}  // namespace

Gjenopprettet SpillAvJournal(std::istream& kilde, Action::History& historie) {
    const std::string tekst{std::istreambuf_iterator<char>(kilde), std::istreambuf_iterator<char>()};
    Action::History fil;
    // A journal damaged in one place still brings back the edits before that place.
    std::string uleselig;
    try {
        Les(tekst, fil);
    } catch (const Feil& helt) {
        uleselig = LesTilSkade(tekst, fil, helt);
    }
    const auto linje = [&](std::size_t i) {
        return Linjer{&tekst, readerror::LineInText(tekst, static_cast<long long>(fil.ReadPlace(i))).value_or(0)};
    };
    // Nothing brought back leaves the project's changed mark as it was.
    platform::KeptDocumentMarks merker;
    Gjenopprettet resultat;
    std::size_t utfoert = 0;
    for (; utfoert < fil.Position(); ++utfoert) {
        std::vector<Action::Command*> gjort;
        try {
            SjekkOgUtfoer(fil.At(utfoert), gjort, linje(utfoert));
        } catch (const std::exception& e) {
            // What the refused edit did of its own is undone; those before it stay.
            std::string avvist = e.what();
            try {
                while (!gjort.empty()) {
                    gjort.back()->Undo();
                    gjort.pop_back();
                }
            } catch (const std::exception& undoError) {
                avvist += "\n";
                avvist += undoError.what();
            }
            resultat.avvist = avvist;
            break;
        }
        resultat.endringer.push_back(fil.At(utfoert).Description());
    }
    if (resultat.avvist.empty() && !uleselig.empty()) {
        resultat.avvist = uleselig;
        resultat.uleselig = true;
    }
    if (resultat.avvist.empty()) {
        historie = fil;
        return resultat;
    }
    if (utfoert == 0) merker.Restore();
    // The history holds the edits done again, each the step it was.
    Action::History beholdt;
    std::uint32_t tid = 0;
    beholdt.SetTickSource([&tid] { return tid += Action::History::kMaxStepMilliseconds + 1; });
    for (std::size_t i = 0; i < utfoert; ++i) beholdt.Add(fil.At(i));
    beholdt.SetTickSource(nullptr);
    historie = beholdt;
    return resultat;
}

}  // namespace kommandoliste
