/*
 * Holds one process-wide pointer; the setter hands back the previous value so that nested readings
 * can restore it.
 */
#include "ground/boundaries/LeseDokument.h"

namespace {
platform::Document*& Current() {
    static platform::Document* current = nullptr;
    return current;
}
}  // namespace

platform::Document* CurrentReadingDocument() { return Current(); }

platform::Document* SetCurrentReadingDocument(platform::Document* dokument) {
    platform::Document* previous = Current();
    Current() = dokument;
    return previous;
}
