#pragma once
// The recovery journal's settings file "Gjenoppretting.ini": section "Krasj" with
// the project's path ("Prosjekt"), the history file ("Kommandohistorie"), the crash
// report ("Feilmelding", empty after a kill) and, after an import, the project
// written as the journal's starting point ("Utgangspunkt"). Each is a path, written
// as platform::profilePathText writes it: Windows-1252 text where that holds the
// name, else a file URI that keeps it byte for byte.
// A value with a line break or another control character (a file may be named so)
// is written escaped, with "Verdikoding=C", and read back exactly; other files keep
// the plain form.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct Krasjdata {
    std::filesystem::path prosjekt, historie, feilmelding, utgangspunkt;
    bool operator==(const Krasjdata&) const = default;

    // The largest file that is read; a bigger one counts as damaged.
    static constexpr std::size_t kMaksStoerrelse = 64 * 1024;

    // The file's text; "Utgangspunkt" only when it is not empty.
    std::string Skriv() const;
    // Nothing for a text without section "Krasj" or bigger than kMaksStoerrelse;
    // unknown keys and lines without "=" are passed over.
    static std::optional<Krasjdata> Les(std::string_view tekst);
};
