#pragma once
// What the command-history dialog and the undo and redo drop-downs show of a
// history, and the safe replay of a command-history file (".chst") on a project.

#include "core/action/History.h"

#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kommandoliste {

inline constexpr int kUtfoerte = 10000;   // "Utførte"
inline constexpr int kAngret = 10001;     // "Angret"
inline constexpr int kAngre = 10002;      // "Angre"
inline constexpr int kGjoerOm = 10003;    // "Gjør om"
inline constexpr std::size_t kMaksTekst = 80;
inline constexpr std::size_t kNedtrekk = 10;

// prefix, a blank and the description; longer than 80 characters: the first 77 and "...".
std::string Tekst(const std::string& prefix, const std::string& beskrivelse);

// The dialog's list: the undone commands from the newest to the next to redo, then
// the done ones from the newest to the oldest. `nyesteUtfoerte` is the index of the
// newest done command (the number of entries when none is done).
struct Liste {
    std::vector<std::string> poster;
    int nyesteUtfoerte = 0;
};
Liste LagListe(const Action::History& historie);

// What OK with the selected index does: redo or undo that many steps.
struct Steg {
    bool gjoerOm = false;
    unsigned antall = 0;
};
std::optional<Steg> StegFor(int valgt, int nyesteUtfoerte, int antallPoster);

// The entries of a drop-down: the first ten done (undo) or undone (redo) commands
// from the next one to take; `flere` when there are more ("...").
struct Nedtrekk {
    std::vector<std::string> poster;
    bool flere = false;
};
Nedtrekk LagNedtrekk(const Action::History& historie, bool angre);

// A command-history file that cannot be replayed; the project is as it was.
class Feil : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a history from the stream and replays its done commands on the project.
// Everything is checked before anything changes: the file must read completely, the
// user must agree (`bekreft`, asked once the file has been read), and every command
// to replay, each one inside a compound command too, must be valid in the open
// project (its references resolve, its stored values are acceptable); a command
// that fails while replaying has the ones done before it undone again. On success the history of the file replaces `historie`; otherwise
// `historie` and the project are unchanged and Feil is thrown (false from bekreft:
// nothing happens, returns false).
//
// Recovery replays its own journal onto the project it was written for, where a
// command may name what an earlier one made (a point of a pipe the same run added):
// with `hverForSeg` each command, and each one inside a compound command, is
// checked just before it is done instead; a failure undoes what was done.
bool SpillAv(std::istream& kilde, Action::History& historie, const std::function<bool()>& bekreft,
             bool hverForSeg = false);

// What the replay of a recovery journal brought back.
struct Gjenopprettet {
    // The descriptions of the edits done again, oldest first.
    std::vector<std::string> endringer;
    // Empty when every edit was done again; else the refusal of the first one that
    // could not be: the command, its line and why, in the command's own words (the
    // value and the rule it breaks, as where it was typed).
    std::string avvist;
    // `avvist` is a command the journal holds that cannot be read: its line and why.
    bool uleselig = false;
};

// Replays a recovery journal onto the project it was written for (after a crash):
// each command, and each one inside a compound command, is checked just before it
// is done, since one may name what an earlier one made. The edits before the first
// one refused stay done and become `historie`; that one (what of it was done is
// undone) and those after it are not done. A journal damaged in one place has the
// edits before that place done again, and the command there named as `avvist` (its
// line and why it cannot be read). Feil, with nothing done, for a journal of which
// not even its first edit can be read.
Gjenopprettet SpillAvJournal(std::istream& kilde, Action::History& historie);

// Reads a history from the stream as SpillAv reads it, and replays nothing: the
// read-back of a saved history (Feil, naming the line, for what SpillAv would refuse
// reading).
void Kontroller(std::istream& kilde);

}  // namespace kommandoliste
