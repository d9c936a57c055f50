#pragma once
// The PSL text form of the output object stream.
//
// The form, one item a line, each line ended by a line feed (no carriage returns):
//   - object header: the tag, one blank, the version ("VKRV 3"); a null object is
//     "NULL" alone. Objects have no end line.
//   - numbers: decimal integers; bool as 1 or 0; double and float as printf's %.15g
//     in the "C" locale (a float is widened to double first). A number the reader
//     would refuse (Storable.h) is not written: PutDouble throws PSL::XUnstorable,
//     naming the class tag of the last object header written.
//   - texts: the bytes as they stand (Windows-1252), with NUL, TAB, LF, CR and
//     backslash escaped as \0 \t \n \r \\ ; a text always fills its own line.
//   - attributes: nothing.
//   - the nine compact point classes ("PTI2", "VKTR", "KAPT", "BDPT", "SKPT",
//     "WAPT" with two values, "PTI3", "PKT3", "NIPT" with three) have no header
//     line and put their values on one line, separated by single blanks.
//
// The writer never flushes its target; the owner of the target checks it for
// errors when done. A large run of parts (WriteParts) is formatted on helper threads.

#include "core/persistent/TOStream.h"
#include "core/psl/Storable.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace PSL {

class TOStream_PSL : public Persistent::TOStream {
public:
    // Sets the target's floating-point precision to 15; changes no other setting.
    explicit TOStream_PSL(std::ostream& target);

    void BeginObject(const Persistent::Header& header) override;
    std::streampos Tell() override;
    void Seek(std::streampos position) override;

    // The largest text the target may take, in bytes, and the form of the file it
    // goes to (named by the refusal): a write that would pass it throws
    // PSL::XTooLarge before its bytes go to the target. No limit at first.
    void SetLargestText(std::uint64_t bytes, FileForm form) {
        largest_ = bytes;
        form_ = form;
    }
    // The longest line a text value may take, in bytes as written (an escaped
    // character counts two): a longer one throws PSL::XTextTooLong, naming the class
    // tag of the last object header written, before a byte of it is written. No limit
    // at first.
    void SetLongestText(std::uint64_t bytes) { longestText_ = bytes; }
    // Bytes of text written so far.
    std::uint64_t Written() const { return written_; }

    // True for the tags written without a header line.
    static bool IsCompactTag(const std::string& tag);
    // The length of the line a text is written on, in bytes (an escaped character
    // counts two; the line feed does not count): what SetLongestText limits.
    static std::uint64_t WrittenLength(const std::string& text);

    // From kPartsAside parts on, and where the stream stands between objects, runs of
    // parts are written on helper threads, each into a text of its own, and the texts
    // put into the target in order as they are done: the same bytes as one part after
    // the other. A part's failure is thrown here, after the runs before its own are
    // put: what was put is whole parts.
    void WriteParts(std::size_t count,
                    const std::function<void(Persistent::TOStream&, std::size_t)>& part) override;
    static constexpr std::size_t kPartsAside = 256;

protected:
    std::ostream& Target() { return *target_; }

    void PutHeader(const Persistent::Header& header) override;
    void PutString(const std::string& text) override;
    void PutBool(bool value) override;
    void PutDouble(double value) override;
    void PutFloat(float value) override;
    void PutUInt64(std::uint64_t value) override;
    void PutInt64(std::int64_t value) override;
    void PutUInt32(unsigned int value) override;
    void PutInt32(int value) override;

private:
    void Emit(const char* data, std::size_t size);
    // Writes a value's text followed by its separator.
    void EmitValue(char* buffer, char* end);
    template <class T>
    void PutInteger(T value);

    std::ostream* target_;
    int itemsLeftOnLine_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t largest_ = UINT64_MAX;
    FileForm form_ = FileForm::Plain;
    std::uint64_t longestText_ = UINT64_MAX;
    std::string lastTag_;
};

}  // namespace PSL
