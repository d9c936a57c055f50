// Damaged projects made from the sample the program ships, opened as Fil/Åpne opens
// them (Parsell::Open): the sample cut short, a byte changed, two lines swapped and a
// number replaced by an extreme one, each at a place drawn from a seeded sequence, so
// that every run meets the same files. Every refusal must name the line it stops at
// and the value there as the file writes it (or say that the file ends early, on the
// last line that has text): a user must be able to find what is wrong without
// counting bytes. The cases that do not are printed, each with what was damaged.

#include "tests/app/gui/Prosjekttekst.h"
#include "tests/app/gui/TavoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace damagedcorpus {

struct Damage {
    std::string what;  // what was done, for the report
    std::string text;  // the damaged project's text
};

// The lines of a text, without their line feeds; a text that ends in one has no
// empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The line (from 1) of byte `at`.
int LineOfByte(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

bool IsNumber(const std::string& field) {
    return !field.empty() && field.find_first_not_of("-+0123456789.eE") == std::string::npos &&
           field.find_first_of("0123456789") != std::string::npos;
}

// Numbers a damaged or hand-edited file may hold where the program wrote another.
const char* const kExtremes[] = {"0",    "-1",  "1e308", "-1e308", "1e400",      "nan",
                                 "NaN",  "inf", "-Inf",  "1.5",    "4294967296", "-2147483649",
                                 "1e15", "-0",  "99999999999999999999"};

// The corpus: `count` damaged copies of `sample`, a quarter of each kind, placed by a
// sequence seeded with `seed` (std::mt19937's values are the same everywhere; the
// draws below use no library distribution, whose results differ between libraries).
std::vector<Damage> Corpus(const std::string& sample, int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    const auto below = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::vector<std::string> lines = Lines(sample);
    std::vector<std::size_t> numberLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        if (!fields.empty() && std::all_of(fields.begin(), fields.end(), IsNumber)) numberLines.push_back(i);
    }
    std::vector<Damage> corpus;
    for (int n = 0; n < count; ++n) {
        switch (n % 4) {
        case 0: {
            const std::size_t at = below(sample.size());
            corpus.push_back({"cut after byte " + std::to_string(at) + " (line " +
                                  std::to_string(LineOfByte(sample, at)) + ")",
                              sample.substr(0, at)});
            break;
        }
        case 1: {
            const std::size_t at = below(sample.size());
            std::string text = sample;
            const auto old = static_cast<unsigned char>(text[at]);
            text[at] = static_cast<char>(old ^ (1 + below(255)));
            char what[96];
            std::snprintf(what, sizeof what, "byte %zu (line %d) 0x%02x made 0x%02x", at, LineOfByte(sample, at),
                          old, static_cast<unsigned char>(text[at]));
            corpus.push_back({what, text});
            break;
        }
        case 2: {
            // Two different lines swapped: the next one mostly, now and then one
            // farther off.
            std::size_t a = 0, b = 0;
            do {
                a = below(lines.size());
                b = n % 8 == 2 ? below(lines.size()) : a + 1;
            } while (b >= lines.size() || lines[a] == lines[b]);
            std::vector<std::string> swapped = lines;
            std::swap(swapped[a], swapped[b]);
            corpus.push_back({"lines " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " swapped",
                              Joined(swapped)});
            break;
        }
        default: {
            const std::size_t line = numberLines[below(numberLines.size())];
            std::vector<std::string> fields = Fields(lines[line]);
            const std::size_t field = below(fields.size());
            const char* extreme = kExtremes[below(std::size(kExtremes))];
            fields[field] = extreme;
            std::string written;
            for (const std::string& f : fields) written += (written.empty() ? "" : " ") + f;
            std::vector<std::string> changed = lines;
            changed[line] = written;
            corpus.push_back({"line " + std::to_string(line + 1) + " \"" + lines[line] + "\" made \"" + written + "\"",
                              Joined(changed)});
            break;
        }
        }
    }
    return corpus;
}

// A text as a message shows it: each control character as "?".
std::string Shown(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

bool NumberCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'; }

// Whether `value` stands in `message` as a word of its own: not a part of a longer
// number or word ("0" in "0.005", "1" in "1:2000").
bool NamesAsWord(const std::string& message, const std::string& value) {
    for (std::size_t at = message.find(value); at != std::string::npos; at = message.find(value, at + 1)) {
        const std::size_t end = at + value.size();
        const bool before = at == 0 || !(NumberCharacter(message[at - 1]) || message[at - 1] == ':');
        const bool after =
            end == message.size() ||
            !(std::isalnum(static_cast<unsigned char>(message[end])) ||
              ((message[end] == '.' || message[end] == ':' || message[end] == ',') && end + 1 < message.size() &&
               std::isdigit(static_cast<unsigned char>(message[end + 1]))));
        if (before && after) return true;
    }
    return false;
}

// The words of a refusal, for the summary: without the file's name, numbers and the
// values quoted, as far as the first sentence goes.
std::string Words(const std::string& message) {
    const std::size_t name = message.find("\": ");
    std::string words;
    bool quoted = false;
    for (std::size_t i = name == std::string::npos ? 0 : name + 3; i < message.size() && words.size() < 48; ++i) {
        const char c = message[i];
        if (c == '\xAB') quoted = true;
        if (!quoted && !std::isdigit(static_cast<unsigned char>(c))) words += c;
        if (c == '\xBB') quoted = false;
        if (c == ',' || c == ':') break;
    }
    return words;
}

// What is wrong with the refusal `message` of the damaged text `text`: empty when it
// names its line and a value of that line as the file writes it, or the end of the
// file on its last line with text.
std::string Fault(std::string message, const std::string& text) {
    // The file's name in front is no part of the reason.
    if (message.rfind("Filen \"", 0) == 0) {
        const std::size_t end = message.find("\": ");
        if (end != std::string::npos) message.erase(0, end + 3);
    }
    std::size_t at = message.find("Linje ");
    if (at == std::string::npos) at = message.find("linje ");
    if (at == std::string::npos) return "names no line";
    std::size_t digits = at + 6;
    while (digits < message.size() && std::isdigit(static_cast<unsigned char>(message[digits]))) ++digits;
    if (digits == at + 6) return "names no line";
    const int line = std::stoi(message.substr(at + 6, digits - at - 6));
    const std::vector<std::string> lines = Lines(text);
    if (line < 1 || line > static_cast<int>(lines.size())) return "names line " + std::to_string(line) + ", beyond the file";
    if (message.find("slutter for tidlig") != std::string::npos) {
        int last = static_cast<int>(lines.size());
        while (last > 1 && Fields(lines[last - 1]).empty()) --last;
        return line == last ? std::string() : "the end of the file named on line " + std::to_string(line) +
                                                  ", its last line with text is " + std::to_string(last);
    }
    // The rest of the message, without the line's own number, must name a value of
    // that line as written.
    const std::string rest = message.substr(0, at) + message.substr(digits);
    for (const std::string& field : Fields(lines[line - 1]))
        if (NamesAsWord(rest, Shown(field))) return {};
    return "names no value of line " + std::to_string(line) + " (\"" + Shown(lines[line - 1]) + "\")";
}

}  // namespace damagedcorpus

using namespace damagedcorpus;

// Eight hundred damaged projects: every refusal names its line and the value there.
TEST_F(TavoFixture, EveryRefusalOfADamagedProjectNamesItsLineAndTheValueAsWritten) {
    const std::string sample = prosjekttekst::Utpakket(Eksempel());
    ASSERT_GT(sample.size(), 100000u);
    const std::vector<Damage> corpus = Corpus(sample, 800, 20240611u);
    const fs::path file = mappe_ / "skadet.psl";
    int opened = 0;
    std::map<std::string, int> refusals;  // by their words, numbers left out
    std::vector<std::string> faults;
    for (const Damage& damage : corpus) {
        tavo::test::writeFile(file, damage.text);
        Parsell p;
        if (p.Open(file)) {
            ++opened;
            continue;
        }
        const std::string& message = p.GiFeilmelding();
        ++refusals[Words(message)];
        const std::string fault = Fault(message, damage.text);
        if (!fault.empty()) faults.push_back(damage.what + ": " + fault + "\n    " + message);
    }
    std::string summary;
    int refused = 0;
    for (const auto& [words, count] : refusals) {
        summary += "  " + std::to_string(count) + " x " + words + "\n";
        refused += count;
    }
    std::printf("%d damaged projects: %d opened, %d refused\n%s", static_cast<int>(corpus.size()), opened, refused,
                summary.c_str());
    EXPECT_GT(refused, static_cast<int>(corpus.size()) / 2);
    std::string listed;
    for (const std::string& f : faults) listed += f + "\n";
    EXPECT_EQ(faults.size(), 0u) << faults.size() << " of " << refused
                                 << " refusals name no value as written on their line:\n"
                                 << listed;
}
