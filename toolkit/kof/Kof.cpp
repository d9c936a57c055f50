/*
 * Writes survey records as lines of fixed columns and checks the header of a line that is read.
 * Write puts out the header shared by the record types and then calls the virtual WriteBody; a
 * property goes one step further and calls WriteValue for its number. The bodies are built from
 * WriteText, WriteNumber and writeBlanks. Reading throws Error, while writing leaves a failure in
 * the stream's state.
 */
#include "toolkit/kof/Kof.h"

#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

namespace tkl::kof {
namespace {

enum KofTextId : int {
    kTextExpectedBlank = 17650,
    kTextFieldRead = 17651,
    kTextExpectedCode = 17652,
    kTextCodeMismatch = 17653,
    kTextExpectedDelimiter = 17654,
};

[[noreturn]] void fail(int textId) { throw Error(LoadStringA(textId)); }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// A count of zero or less writes nothing. Callers pass the width minus the length untested, so 123
// in two columns gives -1 and the digits are written whole.
void writeBlanks(std::ostream& out, int count) {
    for (int i = 0; i < count; ++i) out.put(' ');
}

}  // namespace

std::ostream& Record::Write(std::ostream& out) const {
    const int code = RecordCode();
    out.put(' ');
    out.put(static_cast<char>('0' + (code / 10) % 10));
    out.put(static_cast<char>('0' + code % 10));
    out.put(' ');
    // WriteText pads with the stream's fill character, so a '0' set earlier by the caller would
    // show up in the texts. The blank stays set after the call.
    out.fill(' ');
    WriteBody(out);
    return out;
}

void Record::Read(std::istream& in) {
    const int first = in.get();
    if (first != ' ') fail(kTextExpectedBlank);
    char code[2];
    in.read(code, 2);
    // A short read leaves part of the array unset, so this comes before the digit test.
    if (in.gcount() < 2) fail(kTextFieldRead);
    if (!isDigit(code[0]) || !isDigit(code[1])) fail(kTextExpectedCode);
    // The object decides which record is accepted: "05" gives 0 * 10 + 5 = 5, which a Coordinate
    // takes and a Comment refuses.
    if ((code[0] - '0') * 10 + (code[1] - '0') != RecordCode()) fail(kTextCodeMismatch);
    const int delimiter = in.get();
    if (delimiter != ' ' && delimiter != '_') fail(kTextExpectedDelimiter);
    ReadBody(in);
}

void Record::ReadBody(std::istream&) {}

void Comment::WriteBody(std::ostream& out) const { WriteText(out, text, 64); }

Coordinate::Coordinate(std::string name_, std::string code_, double north_, double east_,
                       std::optional<double> height_, std::optional<int> number_, std::string text_)
    : name(std::move(name_)),
      code(std::move(code_)),
      north(north_),
      east(east_),
      height(height_),
      number(number_),
      text(std::move(text_)) {}

void Coordinate::WriteBody(std::ostream& out) const {
    WriteText(out, name, 10);
    out.put(' ');
    WriteText(out, code, 8);
    out.put(' ');
    WriteNumber(out, north, 12, 3);
    out.put(' ');
    WriteNumber(out, east, 11, 3);
    out.put(' ');
    if (height) {
        WriteNumber(out, *height, 8, 3);
    } else {
        // Keeps the number and the text in their columns, and sets a missing height apart from a
        // height of zero.
        writeBlanks(out, 8);
    }
    out.put(' ');
    if (number) {
        const std::string digits = std::to_string(*number);
        writeBlanks(out, 2 - static_cast<int>(digits.size()));
        out << digits;
    } else {
        writeBlanks(out, 2);
    }
    out.put(' ');
    WriteText(out, text, 7);
}

Program::Program(int programCode_, std::string first_, std::string second_)
    : programCode(programCode_), first(std::move(first_)), second(std::move(second_)) {}

void Program::WriteBody(std::ostream& out) const {
    const std::string digits = std::to_string(programCode);
    writeBlanks(out, 2 - static_cast<int>(digits.size()));
    out << digits;
    out.put(' ');
    WriteText(out, first, 10);
    out.put(' ');
    WriteText(out, second, 50);
}

void Property::WriteBody(std::ostream& out) const {
    const std::string digits = std::to_string(PropertyCode());
    writeBlanks(out, 3 - static_cast<int>(digits.size()));
    out << digits;
    out.put(' ');
    WriteValue(out);
    out.put(' ');
}

void Property::WriteValue(std::ostream& out) const { out << FormatNumber(value, 3, true, 0); }

void Property::ReadValue(std::istream&) {}

void WriteText(std::ostream& out, const std::string& text, int width) {
    const std::size_t n = width > 0 ? static_cast<std::size_t>(width) : 0;
    if (text.size() >= n) {
        out.write(text.data(), static_cast<std::streamsize>(n));
        return;
    }
    out << text;
    const char fill = out.fill();
    for (std::size_t i = text.size(); i < n; ++i) out.put(fill);
}

void WriteNumber(std::ostream& out, double value, int width, int decimals) {
    // A separate stream keeps the caller's precision and flags out of the digits and gives the
    // length to pad by: 12.5 with width 8 and 3 decimals becomes "12.500", so two blanks go in
    // front.
    std::ostringstream text;
    // Rounded as every export rounds, so that a height has the same digits in a KOF
    // file as in the other formats and on the screen.
    text.imbue(ExportLocale());
    if (decimals >= 1) {
        text.setf(std::ios::fixed, std::ios::floatfield);
        text.precision(decimals);
    } else {
        text.precision(width);
    }
    text << value;
    const std::string s = text.str();
    writeBlanks(out, width - static_cast<int>(s.size()));
    out << s;
}

}  // namespace tkl::kof
