#include "toolkit/sosi/Element.h"

#include "toolkit/sosi/IStream.h"
#include "toolkit/sosi/SosiTexts.h"

namespace tkl::sosi {
namespace {

// How often a head may be read again from its start because a TEGNSETT changed the
// character set. A head whose TEGNSETT elements agree needs one new start; one whose
// elements name different sets would otherwise start again for ever.
constexpr int kMaxHeadRestarts = 2;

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
    for (char& ch : name_) {
        if (converted) ch = ConvertChar(ch, set);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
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
    for (;;) {
        const std::int64_t here = stream.Tell();
        element.Read(stream);
        if (element.Level() < 2) {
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
            if (byteOrderMark && *set != kUtf8) stream.Throw(kTextWrongUtf8CharacterSet);
            if (*set == characterSet) continue;
            // Names read so far may have been read in the wrong set: read the head
            // again from its start in the new one.
            if (++restarts > kMaxHeadRestarts) stream.Throw(kTextConflictingCharacterSets);
            characterSet = *set;
            stream.SetUtf8(*set == kUtf8);
            stream.ClearState();
            stream.Seek(bodyStart);
        } else if (name == "SOSI-VERSJON") {
            stream.ReadWord(sosiVersion);
        } else if (name == "SOSI-NIV\xC5") {
            stream.ReadInt(sosiLevel);
        } else if (name == "ORIGO-N\xD8") {
            stream.ReadDouble(originNorth);
            stream.CheckRead();
            stream.ReadDouble(originEast);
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
