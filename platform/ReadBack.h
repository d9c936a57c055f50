#pragma once
// Saving what the program also reads: a SafeFileWriter's finished temporary file is
// read back with the program's own reader of such a file (the same ranges and
// checks as the open or import) before it is renamed over the target. What the
// program writes, it opens again; what it would not open never replaces the file
// there. The project save, the exports the program imports again, the presets, the
// command history and the recovery journal all commit through commitReadBack.

#include "platform/Paths.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace platform {

// Reads the finished temporary file as the program's reader of such a file does and
// throws what that reader refuses (in the user's words, naming the value).
using ReadBack = std::function<void(const std::filesystem::path& written)>;

// Flushes the writer, hands its temporary file to `readBack` and commits only when
// it returns. Whatever `readBack` throws is thrown on with the target as it was; the
// writer is left uncommitted, so that its temporary file goes with it. A write that
// failed before (a full disk) is the commit's error, not the reader's. An empty
// `readBack` reads nothing.
void commitReadBack(SafeFileWriter& writer, const ReadBack& readBack);

// writeFileAtomically for a file the program also reads: throws std::system_error
// when the system refuses a step, and what `readBack` throws; the target is then as
// it was and no temporary file is left. `role` is the writer's at the gate.
void writeFileReadBack(const std::filesystem::path& target, std::string_view bytes, const ReadBack& readBack,
                       WriteRole role = WriteRole::Other);

}  // namespace platform
