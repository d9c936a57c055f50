#pragma once
// The words of a save or export refused by its read-back (platform::commitReadBack):
// what the reader of the file refused, said as a refusal of the write, naming the
// value and the line it would have had.
//
//   platform::writeFileReadBack(fil, tekst, readback::Reader("Kommandohistorien", [](const fs::path& f) {
//       ...the open's own reader of f...
//   }));

#include "platform/ReadBack.h"

#include <filesystem>
#include <functional>
#include <string>

namespace readback {

// The read-back that runs `read` (the reader that opens or imports such a file, with
// its ranges and checks) on the file just written. A refusal of the reader is thrown
// as PSL::XWriteRefused: one worded as a refusal already (it names the value) as it
// is, any other as "<what> kan ikke skrives slik: programmet ville ikke kunne lese
// filen inn igjen. <reason>" with the reader's reason (readerror::Reason) and the
// line as it would have been written. A failing system call and a cancel pass as they
// are. `what` names what was to be written ("Ledningene", "Normalprofilet"). The
// reader runs on a channel of its own (SeparateChannel): what it makes is dropped
// before it ends, and nothing of it reaches the open project.
platform::ReadBack Reader(std::string what, std::function<void(const std::filesystem::path& written)> read);

// After a refusal of a write, what became of the file the user chose: "Filen
// "<path>" er ikke endret." when one is there (a refused write never touches it),
// "Filen "<path>" er ikke skrevet." when none is.
std::string UnchangedFile(const std::filesystem::path& file);

}  // namespace readback
