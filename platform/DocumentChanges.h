#pragma once
// How often any document has been marked changed (Document::SetDirty(true)) in this
// run: two readings that differ tell that some change was made between them.

#include <cstdint>

namespace platform {

std::uint64_t documentChangeMarks();

// While one lives, documents marked changed are not counted: a project being read
// beside the open one (which may yet be kept) changes nothing of the open one.
class UncountedDocumentChanges {
public:
    UncountedDocumentChanges();
    ~UncountedDocumentChanges();
    UncountedDocumentChanges(const UncountedDocumentChanges&) = delete;
    UncountedDocumentChanges& operator=(const UncountedDocumentChanges&) = delete;
};

}  // namespace platform
