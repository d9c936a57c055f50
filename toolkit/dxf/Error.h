#pragma once
// Errors of the DXF reader. Texts are string-table entries (Norwegian, with English).

#include <ios>
#include <stdexcept>
#include <string>

namespace tkl::dxf {

// String-table ids of the reader's messages.
enum MessageId : unsigned {
    kUnknownValueType = 17500,         // "Ukjent verditype"
    kMissingEndsec = 17501,            // "ENDSEC mangler"
    kNestedPolyline = 17502,           // "Nøstet POLYLINE (mangler SEQEND?)"
    kUnknownFileFormat = 17503,        // "Ukjent filformat (korrupt fil?)"
    kMissingSentinel = 17504,          // "Sentinel mangler (korrupt file?)"
    kCannotOpenFile = 17505,           // "Filen kan ikke åpnes"
    kTooManyVertices = 17506,          // "For mange punkt i LWPOLYLINE"
    kMultipleVertexCounts = 17508,     // "Antall punkt er angitt flere ganger i LWPOLYLINE"
    kVertexCountMismatch = 17509,      // "Antall punkt stemmer ikke i LWPOLYLINE"
    kExpectedSectionName = 17510,      // "Navn til SECTION mangler (gruppekode 2)"
    kGroupCodeNotInteger = 17511,      // "Gruppekoden er ikke et heltall"
    kValueNotNumber = 17512,           // "Verdien er ikke et tall"
    kControlCharacter = 17513,         // "Linjen har et kontrolltegn"
    kMissingEof = 17514,               // "Filen mangler sluttmerket (0 EOF)"
    kElementWithoutName = 17515,       // "Elementet mangler navn (gruppekode 0 uten verdi)"
    kPointWithoutCoordinate = 17516,   // "Punktet mangler gruppekode %s i %s"
    kCoordinateGivenTwice = 17517,     // "Gruppekode %s er gitt to ganger for samme punkt i %s"
};

// Where a running parse stands: what a ParseError records.
class ErrorInfoProvider {
public:
    virtual ~ErrorInfoProvider() = default;
    // The read position in the input stream (-1 when the stream cannot tell).
    virtual std::streampos Position() const = 0;
    // How many elements the parse has consumed.
    virtual int ElementNumber() const = 0;
};

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    // The text of a string-table entry.
    explicit Error(MessageId id);
};

// A failure inside the element loop: the message, the stream position and the number
// of elements consumed when it happened, and the line of a text file where that is
// known for certain (0 otherwise).
class ParseError : public Error {
public:
    ParseError(MessageId id, const ErrorInfoProvider& where);
    ParseError(const std::string& message, std::streampos position, int elementNumber, long line = 0);

    std::streampos Position() const { return position_; }
    int ElementNumber() const { return elementNumber_; }
    long Line() const { return line_; }

private:
    std::streampos position_;
    int elementNumber_;
    long line_;
};

// A group-code line of a text file that is no integer (blanks around it allowed) or
// is out of the range of a group code. The parse turns it into a ParseError with the
// line's number; `Text()` is the line as it stood.
class GroupCodeError : public Error {
public:
    explicit GroupCodeError(std::string text, MessageId id = kGroupCodeNotInteger);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A value line of a text file that is no number where its group code wants one (the
// number must be the whole of the line, blanks around it allowed), or that holds a
// control character. The parse turns it into a ParseError with the line's number:
// `Line()` when it is known where the error was found, else the value line of the
// element being read. `Text()` is the line as it stood.
class ValueError : public Error {
public:
    ValueError(MessageId id, std::string text, long long line = 0);
    const std::string& Text() const { return text_; }
    long long Line() const { return line_; }

private:
    std::string text_;
    long long line_;
};

}  // namespace tkl::dxf
