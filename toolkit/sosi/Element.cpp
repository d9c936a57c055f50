#include "toolkit/sosi/Element.h"

#include "platform/Cp1252.h"

#include "toolkit/sosi/IStream.h"
#include "toolkit/sosi/SosiTexts.h"

#include <string>

namespace tkl::sosi {
namespace {

// How often a head may be read again from its start because a TEGNSETT changed the
// character set. A head whose TEGNSETT elements agree needs one new start; one whose
// elements name different sets would otherwise start again for ever.
constexpr int kMaxHeadRestarts = 2;

// A key that reads as UTF-8 in a file whose head names another set (or none, which
// means ISO 8859-1): read in that set, the file's keys would not be found and its
// data would be lost without a word. The error stands on the TEGNSETT line, or on
// the key's own line (`keyPosition`) when the head has none.
[[noreturn]] void ThrowWrongCharacterSet(IStream& stream, std::int64_t keyPosition) {
    const Head& head = stream.GetHead();
    stream.ClearState();
    if (head.characterSetPosition < 0) throw Error(kTextUtf8NamesNoSet, keyPosition);
    throw Error(kTextUtf8NamesOtherSet, head.characterSetPosition,
                CharacterSetName(static_cast<CharacterSet>(head.characterSet)));
}

// Whether the bytes after the stream's place read as UTF-8 (as far as the first
// kLookAhead bytes tell): a file with the byte order mark whose head names another set
// is then UTF-8 under a wrong TEGNSETT, else a file of that set behind a stray mark.
// The place is kept.
bool RestReadsAsUtf8(IStream& stream) {
    constexpr std::size_t kLookAhead = 65536;
    const std::int64_t start = stream.Tell();
    const bool utf8 = stream.Utf8();
    stream.SetUtf8(false);
    std::string bytes;
    try {
        for (int c = stream.Get(); c != IStream::kEof && bytes.size() < kLookAhead; c = stream.Get())
            bytes += static_cast<char>(c);
    } catch (const Error&) {
        // A NUL byte: the reading refuses it where it stands; what came before tells.
    }
    // A character cut off at the end of what was looked at is no fault of the file.
    if (bytes.size() >= kLookAhead) {
        std::size_t cut = bytes.size();
        while (cut > 0 && cut + 3 >= bytes.size() && (static_cast<unsigned char>(bytes[cut - 1]) & 0xC0) == 0x80) --cut;
        if (cut > 0 && static_cast<unsigned char>(bytes[cut - 1]) >= 0xC0) bytes.resize(cut - 1);
    }
    stream.ClearState();
    stream.Seek(start);
    stream.SetUtf8(utf8);
    return platform::readsAsUtf8(bytes);
}

}  // namespace

bool Element::SkipToElement(IStream& stream) {
    for (;;) {
        stream.SkipWhite();
        const int c = stream.Peek();
        if (c == IStream::kEof) return false;
        if (c == '"' || c == '\'') {
            ReadQuoted(stream);
        } else if (c == '!') {
            stream.SkipLine();
        } else if (c == '.') {
            return true;
        } else {
            // Values no reader took, and serial numbers such as "12:".
            stream.SkipWord();
        }
    }
}

bool Element::ReadIfAny(IStream& stream) {
    if (!SkipToElement(stream)) {
        if (stream.Failed()) stream.Throw(kTextFileError);
        stream.ClearState();
        return false;
    }
    Read(stream);
    return true;
}

void Element::Read(IStream& stream) {
    SkipToElement(stream);
    if (stream.Failed() || stream.Eof()) stream.Throw(kTextFileError);

    int level = 0;
    while (stream.Peek() == '.') {
        stream.Get();
        ++level;
    }
    // Straight into the name kept from the element before, which has room for it.
    if (!stream.ReadWord(name_)) stream.Throw(kTextFileError);
    const auto set = static_cast<CharacterSet>(stream.GetHead().characterSet);
    // Most files are in a set whose bytes stand for themselves.
    const bool converted = set != kAnsi && set != kIso8859_1 && set != kUtf8;
    // Whether the name as written reads as UTF-8 while the set is another. Upper-casing
    // a-z changes nothing of that: the bytes of the other sets are looked at before
    // they are converted, those of the rest as the name is upper-cased.
    unsigned char high = 0;
    if (converted) {
        for (const char ch : name_) high |= static_cast<unsigned char>(ch);
        readsAsUtf8_ = (high & 0x80) != 0 && platform::readsAsUtf8(name_);
    }
    for (char& ch : name_) {
        high |= static_cast<unsigned char>(ch);
        if (converted) ch = ConvertChar(ch, set);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    if (!converted) readsAsUtf8_ = set != kUtf8 && (high & 0x80) != 0 && platform::readsAsUtf8(name_);
    // While the head is read its set may still change; the head decides then.
    if (readsAsUtf8_ && stream.HeadRead()) ThrowWrongCharacterSet(stream, stream.Tell());
    level_ = level;
}

void Head::Read(IStream& stream) {
    if (SkipByteOrderMark(stream)) {
        characterSet = kUtf8;
        ImbueUtf8(stream);
    }
    const bool byteOrderMark = characterSet == kUtf8;

    Element::Read(stream);
    if (level_ != 1 || name_ != "HODE") stream.Throw(kTextFileError);

    const std::int64_t bodyStart = stream.Tell();
    int restarts = 0;
    Element element;
    std::string word;
    // Where the first key of this reading of the body that reads as UTF-8 ends.
    std::int64_t utf8Key = -1;
    for (;;) {
        const std::int64_t here = stream.Tell();
        element.Read(stream);
        if (element.ReadsAsUtf8() && utf8Key < 0) utf8Key = stream.Tell();
        if (element.Level() < 2) {
            if (utf8Key >= 0 && characterSet != kUtf8) ThrowWrongCharacterSet(stream, utf8Key);
            stream.ClearState();
            stream.Seek(here);
            return;
        }
        const std::string& name = element.Name();
        if (name == "TEGNSETT") {
            stream.ReadWord(word);
            stream.CheckRead();
            const auto set = FindCharacterSet(word);
            if (!set) stream.Throw(kTextUnknownCharacterSet);
            characterSetPosition = stream.Tell();
            if (byteOrderMark && *set != kUtf8) {
                characterSet = *set;
                // Which of the two is wrong, the mark or the head, the text after it
                // tells: it is no UTF-8 file that holds bytes of an 8-bit set.
                if (!RestReadsAsUtf8(stream)) {
                    stream.ClearState();
                    throw Error(kTextMarkOverOtherSet, characterSetPosition, CharacterSetName(*set));
                }
                ThrowWrongCharacterSet(stream, characterSetPosition);
            }
            if (*set == characterSet) continue;
            // Names read so far may have been read in the wrong set: read the head
            // again from its start in the new one.
            if (++restarts > kMaxHeadRestarts) stream.Throw(kTextConflictingCharacterSets);
            characterSet = *set;
            stream.SetUtf8(*set == kUtf8);
            stream.ClearState();
            stream.Seek(bodyStart);
            utf8Key = -1;
        } else if (name == "SOSI-VERSJON") {
            stream.ReadWord(sosiVersion);
        } else if (name == "SOSI-NIV\xC5") {
            stream.ReadInt(sosiLevel);
        } else if (name == "ORIGO-N\xD8") {
            stream.ReadDouble(originNorth);
            stream.CheckRead();
            stream.ReadDouble(originEast);
        } else if (name == "N\xD8" || name == "N\xD8H") {
            // Coordinates belong to an object. In the head they are an object whose
            // first line was lost: read on, its points would be passed over with the
            // head, and the file would lose that object without a word.
            stream.Throw(kTextHeadHoldsCoordinates);
        } else if (name == "ENHET") {
            stream.ReadDouble(unit);
            stream.CheckRead();
            // A unit of zero would put every point of the map on the origin, one below
            // zero mirror them: no file means that.
            if (!(unit > 0.0)) stream.Throw(kTextFileError);
        }
        stream.CheckRead();
    }
}

}  // namespace tkl::sosi
