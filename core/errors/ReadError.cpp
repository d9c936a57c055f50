#include "core/errors/ReadError.h"
#include "core/errors/ReadBack.h"
#include "core/calc/Meldingskanal.h"

#include "core/persistent/Errors.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/ControlCharacterRefusal.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/psl/XRead.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/dxf/Error.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/ControlCharacters.h"

#include <zlib.h>

#include <cctype>
#include <fstream>
#include <ios>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace readerror {
namespace {

// A stored tag, shown only when it is one: a damaged file may hold any bytes there.
std::string shownTag(const std::string& tag) {
    if (tag.empty() || tag.size() > 16) return {};
    for (char c : tag)
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
    return " (\"" + tag + "\")";
}

constexpr const char* kEndsOrUnreadable = "Filen slutter for tidlig, eller den har en verdi som ikke kan leses";

// A field as a message quotes it: "«12x»", its control characters shown as "?" and
// the first of them told by its code, so that the bytes that cannot be read are named.
std::string quoted(const Persistent::ReadField& field) {
    std::string text = "\xAB" + PSL::ControlCharactersAsQuestionMarks(field.text) + (field.cut ? "..." : "") + "\xBB";
    const std::size_t control = tkl::FirstControlCharacter(field.text);
    if (control != std::string::npos)
        text += " (tegn nr. " + std::to_string(control + 1) + " har kode " +
                std::to_string(static_cast<unsigned char>(field.text[control])) + ")";
    return text;
}

// Said of a line the reader refused for its length, after "Linje <n>" or "En linje".
std::string tooLongText(const PSL::XLineTooLong& e) {
    std::string text = " er lengre enn en parsellfil kan holde: en linje kan ha høyst " + std::to_string(e.Longest()) +
                       " tegn.";
    if (!e.Field().text.empty()) text += " Den begynner med " + quoted(e.Field()) + ".";
    return text;
}

// A text with a control character, after the line that has it.
std::string controlCharacterText(const PSL::XControlCharacter& e) {
    return " har et kontrolltegn i en tekst" + (e.Field().text.empty() ? std::string() : " (" + quoted(e.Field()) + ")") +
           ", som ingen linje i en tekstfil har.";
}

// A field that is no number the program keeps, after "Linje <n>" or "Filen".
std::string unreadableNumberText(const std::string& holder, const PSL::XUnreadableNumber& e) {
    return holder + " har verdien " + e.Text() + ", som ikke er et tall en parsell kan holde.";
}

// A field the reader refused, after "Linje <n>" or "Filen": "Linje 12 har verdien
// «12x», som ikke kan leses: her skal det stå et tall." `why` as the reader gives it
// ("" for nothing more).
std::string unreadableFieldText(const std::string& holder, const Persistent::ReadField& field,
                                const std::string& why) {
    const std::string tail = why.empty() ? "." : ": " + why + ".";
    if (field.text.empty()) return holder + " kan ikke leses" + tail;
    return holder + " har verdien " + quoted(field) + ", som ikke kan leses" + tail;
}

// An object's header the persistence layer refused, after "Linje <n>".
std::string headerText(const std::string& holder, const std::exception& e, const Persistent::ReadField& header) {
    const std::string shown = quoted(header);
    if (auto* x = dynamic_cast<const Persistent::XType*>(&e)) {
        if (x->expected() == "TAVO") return holder + " har " + shown + ": filen er ikke en Tavo-parsell.";
        if (x->expected().empty())
            return holder + " har en del (" + shown + ") p\xE5 et sted der ingen del skal st\xE5: filen er skadet.";
        return holder + " har en annen del (" + shown + ") der programmet venter en del" + shownTag(x->expected()) +
               ": filen er skadet eller av en annen type.";
    }
    if (dynamic_cast<const Persistent::XVersion*>(&e))
        return holder + " har delen " + shown +
               ", som er laget av en nyere versjon av programmet og ikke kan leses av denne versjonen.";
    if (dynamic_cast<const Persistent::XCreate*>(&e))
        return holder + " har en del programmet ikke kjenner (" + shown +
               "): filen er skadet eller laget av en nyere versjon av programmet.";
    return {};
}

std::string readReason(const PSL::XRead& e) {
    if (auto* x = dynamic_cast<const PSL::XLineTooLong*>(&e)) return "En linje i filen" + tooLongText(*x);
    if (dynamic_cast<const PSL::XOutOfRoadRange*>(&e)) return e.what();
    if (auto* x = dynamic_cast<const PSL::XControlCharacter*>(&e)) return "En linje i filen" + controlCharacterText(*x);
    if (auto* x = dynamic_cast<const PSL::XUnreadableNumber*>(&e)) return unreadableNumberText("Filen", *x);
    if (!e.Field().text.empty() || !e.Why().empty()) return unreadableFieldText("Filen", e.Field(), e.Why());
    const long long position = static_cast<long long>(std::streamoff(e.Position()));
    if (position < 0) return std::string(kEndsOrUnreadable) + ".";
    return std::string(kEndsOrUnreadable) + " (ved tegn nr. " + std::to_string(position + 1) + ").";
}

// Texts of the program that are not Norwegian: errors the Parts name in English.
std::optional<std::string> plainForEnglish(const std::string& text) {
    if (text == "Not implemented!") return "Denne filtypen kan ikke leses ennå.";
    return std::nullopt;
}

// The line of `position` in the file's text (unpacked when it is gzip) and whether
// only blanks follow it; nothing when the file cannot be read up to there.
struct Place {
    long line = 1;
    bool atEnd = true;
    long lastTextLine = 1;  // the line of the last character before the place that is no blank
};
// Walks the bytes up to `position` and on to the next one that is no blank.
class PlaceFinder {
public:
    explicit PlaceFinder(long long position) : position_(position) {}
    // False once the place is found.
    bool Take(const char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i, ++read_) {
            const char c = bytes[i];
            if (read_ < position_) {
                if (c == '\n') ++place_.line;
                else if (!std::isspace(static_cast<unsigned char>(c))) place_.lastTextLine = place_.line;
            } else if (!std::isspace(static_cast<unsigned char>(c))) {
                place_.atEnd = false;
                return false;
            }
        }
        return true;
    }
    std::optional<Place> Found() const {
        if (read_ < position_) return std::nullopt;
        return place_;
    }

private:
    long long position_;
    long long read_ = 0;
    Place place_;
};

std::optional<Place> placeInFile(const std::filesystem::path& file, long long position) {
    if (position < 0 || !platform::inputFileRefusal(file, std::uintmax_t(-1)).empty()) return std::nullopt;
    std::unique_ptr<gzFile_s, int (*)(gzFile)> in(gzopen(file.c_str(), "rb"), gzclose);
    if (!in) return std::nullopt;
    PlaceFinder finder(position);
    char buffer[1 << 16];
    for (;;) {
        const int got = gzread(in.get(), buffer, sizeof buffer);
        if (got < 0) return std::nullopt;
        if (got == 0 || !finder.Take(buffer, static_cast<std::size_t>(got))) break;
    }
    return finder.Found();
}

std::optional<Place> placeInText(const std::string& text, long long position) {
    if (position < 0) return std::nullopt;
    PlaceFinder finder(position);
    finder.Take(text.data(), text.size());
    return finder.Found();
}

// The reason with the line the error stopped at, where `placeOf` finds it; empty when
// the error gives no place that can be found.
template <class PlaceOf>
std::string reasonAtPlace(const std::exception& e, PlaceOf placeOf) {
    const auto holder = [](const Place& place) { return "Linje " + std::to_string(place.line); };
    if (auto* x = dynamic_cast<const PSL::XRead*>(&e)) {
        if (const auto place = placeOf(static_cast<long long>(std::streamoff(x->Position())))) {
            if (const auto* tooLong = dynamic_cast<const PSL::XLineTooLong*>(x))
                return holder(*place) + tooLongText(*tooLong);
            if (const auto* control = dynamic_cast<const PSL::XControlCharacter*>(x))
                return holder(*place) + controlCharacterText(*control);
            if (const auto* outOfRange = dynamic_cast<const PSL::XOutOfRoadRange*>(x))
                return outOfRange->Text(holder(*place));
            if (const auto* number = dynamic_cast<const PSL::XUnreadableNumber*>(x))
                return unreadableNumberText(holder(*place), *number);
            if (!x->Field().text.empty() || !x->Why().empty())
                return unreadableFieldText(holder(*place), x->Field(), x->Why());
            return place->atEnd ? "Filen slutter for tidlig, på linje " + std::to_string(place->lastTextLine) + "."
                                : holder(*place) + " har en verdi som ikke kan leses.";
        }
    } else if (auto* x = dynamic_cast<const Persistent::XLesefeil*>(&e)) {
        if (const auto place = placeOf(static_cast<long long>(x->Offset()))) {
            if (!x->Grunn().empty()) return holder(*place) + ": " + x->Grunn() + ".";
            if (!x->Field().text.empty()) return unreadableFieldText(holder(*place), x->Field(), {});
            return std::string(x->what()) + " på linje " + std::to_string(place->line) + ".";
        }
    } else if (auto* x = dynamic_cast<const Persistent::FieldError*>(&e); x && x->Field().Known()) {
        if (const auto place = placeOf(static_cast<long long>(x->Field().place)))
            return headerText(holder(*place), e, x->Field());
    }
    return {};
}

}  // namespace

std::optional<long> LineOf(const std::filesystem::path& file, long long position) {
    const std::optional<Place> place = placeInFile(file, position);
    if (!place) return std::nullopt;
    return place->line;
}

std::optional<long> LineInText(const std::string& text, long long position) {
    const std::optional<Place> place = placeInText(text, position);
    if (!place) return std::nullopt;
    return place->line;
}

bool SystemFailed(const std::exception& e) {
    return dynamic_cast<const std::system_error*>(&e) != nullptr || dynamic_cast<const tkl::SystemError*>(&e) != nullptr;
}

namespace {

// What follows "på linje <n>" in a text import's refusal `message`: that line as
// `text` (the file's text, read as far as needed) writes it, or why there is none;
// nothing where the message quotes the line already.
std::string shownLine(std::istream& text, long line, const std::string& message) {
    constexpr std::size_t kLongest = 80;
    std::string written;
    long read = 0;
    while (read < line && std::getline(text, written)) ++read;
    if (read < line) return " (filen har bare " + std::to_string(read) + (read == 1 ? " linje)" : " linjer)");
    if (!written.empty() && written.back() == '\r') written.pop_back();
    const std::size_t first = written.find_first_not_of(" \t");
    if (first == std::string::npos) return " (en tom linje)";
    const std::string trimmed = written.substr(first, written.find_last_not_of(" \t") + 1 - first);
    if (message.find("\"" + trimmed + "\"") != std::string::npos) return {};
    const bool cut = written.size() > kLongest;
    if (cut) written.resize(kLongest);
    return " (\xAB" + PSL::ControlCharactersAsQuestionMarks(written) + (cut ? "...\xBB)" : "\xBB)");
}

// Reason, where a text import's refusal names a line: `input()` gives the text it
// read (null when not at hand), to show that line as written, or that there was
// nothing to read.
template <class Input>
std::string reasonShowingLine(const std::exception& e, Input input);

}  // namespace

std::string Reason(const std::exception& e) {
    return reasonShowingLine(e, [] { return std::unique_ptr<std::istream>(); });
}

namespace {

template <class Input>
std::string reasonShowingLine(const std::exception& e, Input input) {
    if (auto* x = dynamic_cast<const PSL::XRead*>(&e)) return readReason(*x);
    if (auto* x = dynamic_cast<const Persistent::XLesefeil*>(&e)) {
        // What was refused and why, when the reader knows it, is what the user must see.
        if (!x->Grunn().empty()) return std::string(x->what()) + ": " + x->Grunn() + ".";
        if (!x->Field().text.empty()) return unreadableFieldText("Filen", x->Field(), {});
        if (x->Offset() < 0) return std::string(x->what()) + ".";
        return std::string(x->what()) + " ved tegn nr. " + std::to_string(static_cast<long long>(x->Offset()) + 1) + ".";
    }
    if (auto* x = dynamic_cast<const Persistent::XType*>(&e)) {
        if (x->expected() == "TAVO") return "Filen er ikke en Tavo-parsell.";
        if (x->expected().empty())
            return "Filen er skadet: den har en del" + shownTag(x->found()) + " på et sted der ingen del skal stå.";
        return "Filen er skadet eller av en annen type: den har en annen del" + shownTag(x->found()) +
               " der programmet venter en del" + shownTag(x->expected()) + ".";
    }
    if (auto* x = dynamic_cast<const Persistent::XVersion*>(&e))
        return "Filen er laget av en nyere versjon av programmet" + shownTag(x->tag()) +
               " og kan ikke leses av denne versjonen.";
    if (auto* x = dynamic_cast<const Persistent::XCreate*>(&e))
        return "Filen har en del programmet ikke kjenner" + shownTag(x->tag()) +
               ": den er skadet eller laget av en nyere versjon av programmet.";
    if (dynamic_cast<const std::ios_base::failure*>(&e))
        return "Filen kan ikke leses: den slutter for tidlig eller er skadet.";
    if (dynamic_cast<const std::bad_alloc*>(&e) || dynamic_cast<const std::length_error*>(&e))
        return "Filen er for stor eller skadet: det er ikke minne nok til å lese den.";
    // A failing system call: its cause in the user's words, not the system's English.
    if (SystemFailed(e)) {
        return "Filen kan ikke leses: " + tkl::ErrorCause(e) + ".";
    }
    // The program's own words, without the function that refused in front of them.
    std::string text = platform::ShownText(e.what());
    if (auto plain = plainForEnglish(text)) text = *plain;
    long line = 0;
    std::string why;
    if (auto* x = dynamic_cast<const LineInfo*>(&e)) {
        line = x->Line();
        why = x->Why();
    }
    if (auto* x = dynamic_cast<const tkl::dxf::ParseError*>(&e)) line = x->Line();
    const bool lineGiven = dynamic_cast<const LineInfo*>(&e) || dynamic_cast<const tkl::dxf::ParseError*>(&e);
    if (line > 0) {
        while (!text.empty() && (text.back() == '.' || text.back() == '!')) text.pop_back();
        // A text format's line is shown as written; a DXF entity's first line is its
        // group code "0", and its refusal names the entity and the value already.
        const std::unique_ptr<std::istream> read =
            dynamic_cast<const LineInfo*>(&e) ? input() : std::unique_ptr<std::istream>();
        text += " på linje " + std::to_string(line) + (read ? shownLine(*read, line, text) : std::string()) +
                (why.empty() ? "" : ": " + why) + ".";
    } else if (lineGiven) {
        // Refused before its first line: a file with nothing in it is said to be so.
        const std::unique_ptr<std::istream> read = input();
        if (read && read->peek() == std::char_traits<char>::eof()) {
            while (!text.empty() && (text.back() == '.' || text.back() == '!')) text.pop_back();
            text += ": filen er tom.";
        }
    }
    return text;
}

}  // namespace

std::string InFile(const std::filesystem::path& file, const std::exception& e) {
    if (file.empty()) return Reason(e);
    std::string reason = reasonAtPlace(e, [&](long long position) { return placeInFile(file, position); });
    if (reason.empty())
        reason = reasonShowingLine(e, [&]() -> std::unique_ptr<std::istream> {
            // A FIFO or a device is not read again (it could block, or never end).
            if (!platform::inputFileRefusal(file, std::uintmax_t(-1)).empty()) return nullptr;
            auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
            if (!*in) return nullptr;
            return in;
        });
    // A refusal that names the file already needs no name in front.
    const std::string shown = platform::shownPath(file);
    if (reason.find(shown) != std::string::npos) return reason;
    return "Filen \"" + shown + "\": " + reason;
}

std::string InText(const std::string& text, const std::exception& e) {
    const std::string reason = reasonAtPlace(e, [&](long long position) { return placeInText(text, position); });
    if (!reason.empty()) return reason;
    return reasonShowingLine(e, [&] { return std::unique_ptr<std::istream>(std::make_unique<std::istringstream>(text)); });
}

std::string InFile(const std::filesystem::path& file) {
    if (file.empty()) return "Filen kan ikke leses.";
    return "Filen \"" + platform::shownPath(file) + "\" kan ikke leses.";
}

namespace {

// Line `line` (from 1) of the file, its control characters shown as "?" and cut after
// 120 characters; empty when the file has no such line.
std::string writtenLine(const std::filesystem::path& file, long line) {
    constexpr std::size_t kLongest = 120;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    for (long n = 1; n <= line; ++n) {
        if (!std::getline(in, text)) return {};
        if (n < line) continue;
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    bool cut = false;
    if (text.size() > kLongest) {
        text.resize(kLongest);
        cut = true;
    }
    return PSL::ControlCharactersAsQuestionMarks(text) + (cut ? "..." : "");
}

}  // namespace

}  // namespace readerror

namespace readback {

std::string UnchangedFile(const std::filesystem::path& file) {
    std::error_code none;
    const bool there = std::filesystem::exists(std::filesystem::symlink_status(file, none));
    return "Filen \"" + platform::shownPath(file) + (there ? "\" er ikke endret." : "\" er ikke skrevet.");
}

platform::ReadBack Reader(std::string what, std::function<void(const std::filesystem::path& written)> read) {
    return [what = std::move(what), read = std::move(read)](const std::filesystem::path& written) {
        try {
            // What the reader makes to look at goes with it, on a channel of its own:
            // nothing it sends, its going away included, reaches the open project, so
            // a write changes nothing of what was computed.
            SeparateChannel egenKanal;
            read(written);
        } catch (const tkl::busy::Cancellation&) {
            throw;
        } catch (const PSL::XWriteRefused&) {
            throw;
        } catch (const std::exception& e) {
            // The file could not be read back: a write that failed.
            if (readerror::SystemFailed(e)) throw;
            std::optional<long> line;
            std::string reason = readerror::reasonAtPlace(e, [&](long long position) {
                auto place = readerror::placeInFile(written, position);
                if (place) line = place->atEnd ? place->lastTextLine : place->line;
                return place;
            });
            if (reason.empty()) reason = readerror::Reason(e);
            if (!line) {
                if (auto* x = dynamic_cast<const readerror::LineInfo*>(&e)) line = x->Line();
                if (auto* x = dynamic_cast<const tkl::dxf::ParseError*>(&e)) line = x->Line();
            }
            // The line as it would have been written names the value the reader refused.
            const std::string shown = line && *line > 0 ? readerror::writtenLine(written, *line) : std::string();
            throw PSL::XWriteRefused(what + " kan ikke skrives slik: programmet ville ikke kunne lese filen inn igjen. " +
                                     reason +
                                     (shown.empty() ? "" : "\nLinje " + std::to_string(*line) + " ville v\xE6rt: \xAB" +
                                                               shown + "\xBB"));
        }
    };
}

}  // namespace readback
