#pragma once
// How often any document has been marked changed (Document::SetDirty(true)) in this
// run: two readings that differ tell that some change was made between them.

#include <cstdint>

namespace platform {

std::uint64_t documentChangeMarks();

}  // namespace platform
