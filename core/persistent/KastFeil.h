#pragma once
// The common error exit of table and document operations.

// Throws std::runtime_error with the given text (the empty text for null).
[[noreturn]] void KastFeil(const char* text);
