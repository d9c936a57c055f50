#pragma once
// The PSL text form of the input object stream (the form is described in
// TOStream_PSL.h).
//
// The reader needs a source that can tell and change its position (a file, a string
// stream, or an InputBuffer, which inflates a compressed file as it is read):
// ReadObject goes back to an object's header, and errors name the position.
//
// Files of older versions of the program: ReadHeader switches flags by the tags and
// stored versions it meets (legacy texts, headers that are not there, old point
// records). Three of the flags belong to the object being read: they are saved when
// its header is read and restored at its EndObject.
//
// Damaged input gives PSL::XRead (or the persistence errors of Errors.h), naming the
// field refused as the input writes it and where it begins (LastField): a refusal
// shows the user the line and the value there. Values and counts never make the
// reader allocate more than the input holds.

#include "core/persistent/TIStream.h"
#include "core/psl/XRead.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

namespace PSL {

class InputBuffer;

class TIStream_PSL : public Persistent::TIStream {
public:
    explicit TIStream_PSL(std::istream& source);

    // The tag of the next object; the header is consumed. Unlike ReadHeader it saves
    // no per-object state: the object it names is read later through its own
    // ReadHeader and EndObject.
    std::string ReadTag() override;
    int ReadHeader(const Persistent::Header& expected) override;
    void EndObject(const Persistent::Header& header) override;
    std::streampos Tell() override;
    void Seek(std::streampos position) override;
    std::optional<std::uint64_t> Remaining() override;
    [[noreturn]] void ThrowInputError(const std::string& why = {}) override;
    Persistent::ReadField LastField(std::size_t back = 0) const override;

    // Longest word accepted as a class tag.
    static constexpr std::size_t kMaxTagLength = 32;

    // The longest line a text value may have, in bytes as stored (escapes count two;
    // the carriage return of a line end written in text mode does not count): a longer
    // one is refused (XRead, at its first byte past the longest) as soon as that much
    // of it has been read, so that a damaged line of any length costs no more than
    // this. No limit at first.
    void SetLongestText(std::uint64_t bytes) { longestText_ = bytes; }
    // Whether a text value holding a control character, as read (escapes undone), is
    // refused (XControlCharacter, at its line): what an import brings in from outside
    // holds none, as no line of a text file does. Taken at first.
    void SetRefuseControlCharacters(bool refuse) { refuseControl_ = refuse; }

protected:
    void GetHeader(Persistent::Header& header) override;
    void GetString(std::string& text) override;
    void GetBool(bool& value) override;
    void GetDouble(double& value) override;
    void GetFloat(float& value) override;
    void GetUInt64(std::uint64_t& value) override;
    void GetInt64(std::int64_t& value) override;
    void GetUInt32(unsigned int& value) override;
    void GetInt32(int& value) override;

private:
    struct ObjectState {
        bool nulTerminatedStrings = true;
        bool largeValuesAreMax = false;
        bool headerlessVinkelpunkt = false;
    };

    // An integer that is the whole of its field. The writer gives a sign only to a
    // negative value of a signed kind: a version, a count (an unsigned kind) and a
    // bool never carry one, so `signAllowed` is false for them.
    template <class T>
    T ReadInteger(bool signAllowed = std::is_signed_v<T>);
    template <class T>
    T ReadFloating();
    Persistent::Header PeekHeader();
    void AdjustForStoredVersion(const std::string& tag, int version);

    bool SkipSpace();
    void SkipSeparator();
    void SkipRestOfLine();
    bool ReadLine(std::string& text, char end, bool dropReturn);
    [[noreturn]] void RefuseText(const std::string& text, std::uint64_t read);
    // A whole field of `size` characters just taken (the reader stands after it) that
    // is no number the program keeps: refused naming it.
    [[noreturn]] void RefuseNumber(const char* text, std::size_t size);
    // Damage where no field is read (the end of the input, a source that failed): at
    // the reader's place.
    [[noreturn]] void RefuseHere();
    // The field begun with `size` characters taken into `taken`, refused whole: the
    // rest of it, up to the next blank, is read to show it as written.
    [[noreturn]] void RefuseField(const char* taken, std::size_t size, const std::string& why);
    // A field begins where the reader stands; `text` is what it holds so far.
    void BeginField();
    void SetFieldText(const char* text, std::size_t size);
    // Where the reader stands, -1 when the source cannot tell; without moving the place
    // an InputBuffer keeps its window from.
    std::streamoff Here();
    std::streambuf& Buffer();

    std::istream* source_;
    InputBuffer* blocks_;  // the source's buffer, where it is one
    bool escapedStrings_ = true;
    bool skipSeparator_ = true;
    bool pendingFour_ = false;
    int headersToSkip_ = 0;
    ObjectState state_;
    std::vector<ObjectState> stateStack_;
    std::optional<std::streampos> end_;
    std::uint64_t longestText_ = UINT64_MAX;
    bool refuseControl_ = false;
    // The fields read last, the last (or the one being read) at head_; kept_ of them
    // are there.
    static constexpr std::size_t kKeptFields = Persistent::TIStream::kKeptFields;
    std::array<Persistent::ReadField, kKeptFields> recent_{};
    std::size_t head_ = 0;
    std::size_t kept_ = 0;
    Persistent::ReadField& Field() { return recent_[head_]; }
    const Persistent::ReadField& Field() const { return recent_[head_]; }
};

}  // namespace PSL
