#pragma once
// How often any document has been marked changed (Document::SetDirty(true)) in this
// run: two readings that differ tell that some change was made between them.

#include <cstdint>
#include <unordered_map>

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

class Document;

// While one lives, the changed mark each document had before it was first marked
// (changed or saved) is kept, so that Restore can put the marks back: a change that
// was wholly undone (a refused replay of commands) leaves every document, and the
// count of changes, as they were. A document destroyed meanwhile is forgotten.
class KeptDocumentMarks {
public:
    KeptDocumentMarks();
    ~KeptDocumentMarks();
    KeptDocumentMarks(const KeptDocumentMarks&) = delete;
    KeptDocumentMarks& operator=(const KeptDocumentMarks&) = delete;

    // Every document marked since this was made gets its earlier mark back, and the
    // count of changes (documentChangeMarks) its earlier value.
    void Restore();

private:
    friend class Document;
    // Told by every document as it is marked and as it goes, for every one that lives.
    static void Marking(const Document& document, bool wasDirty);
    static void Forget(const Document& document);

    std::unordered_map<const Document*, bool> before_;
    std::uint64_t changeMarks_;
    KeptDocumentMarks* outer_;
};

}  // namespace platform
