#pragma once
// The process-wide current reading document: while a registered cross-section reads
// its boundaries (from a project file, a memento or a command) it is the current
// reading document, and the class creators of the five measured boundary kinds take
// the parent document of a new boundary's point table from it. Null otherwise. GUI
// thread only; valid during one read.

namespace platform {
class Document;
}

// The current reading document, or null.
platform::Document* CurrentReadingDocument();
// Makes `dokument` current and returns the one it replaces. Tests reset it with null.
platform::Document* SetCurrentReadingDocument(platform::Document* dokument);

// Makes a document current for as long as it lives and restores the previous one on
// every way out, also when the reading fails.
class ReadingDocumentScope {
public:
    explicit ReadingDocumentScope(platform::Document* dokument)
        : previous_(SetCurrentReadingDocument(dokument)) {}
    ~ReadingDocumentScope() { SetCurrentReadingDocument(previous_); }
    ReadingDocumentScope(const ReadingDocumentScope&) = delete;
    ReadingDocumentScope& operator=(const ReadingDocumentScope&) = delete;

private:
    platform::Document* previous_;
};
