#include "core/psl/Storable.h"

#include "core/persistent/Class.h"
#include "core/persistent/TOStream.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "toolkit/util/NumberText.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

namespace PSL {

namespace {

std::string UnstorableText(double value, const std::string& tag, const std::string& part, const std::string& where) {
    std::string text = "Verdien " + XUnstorable::Text(value);
    if (!where.empty()) {
        text += " for " + where;
    } else {
        if (!part.empty()) text += " i \xAB" + part + "\xBB";
        if (!tag.empty()) text += (part.empty() ? " i objekt " : " (objekt ") + tag + (part.empty() ? "" : ")");
    }
    text += " kan ikke lagres: en parsellfil kan bare holde tall fra -1e+39 til 1e+39, og en fil med "
            "denne verdien kunne ikke \xE5pnes igjen.";
    return text;
}

// "512 MB", or the bytes of a limit that is no whole number of megabytes.
std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMB = std::uint64_t(1) << 20;
    return bytes % kMB == 0 ? std::to_string(bytes / kMB) + " MB" : std::to_string(bytes) + " byte";
}

std::string TooLargeText(std::uint64_t largest, FileForm form) {
    if (form == FileForm::Plain)
        return "Parsellen er for stor til \xE5 lagres: en parsellfil kan v\xE6re p\xE5 h\xF8yst " + SizeText(largest) +
               ", og en st\xF8rre kunne ikke \xE5pnes igjen.";
    return "Parsellen er for stor til \xE5 lagres komprimert: en komprimert parsellfil kan holde h\xF8yst " +
           SizeText(largest) + " tekst, og en st\xF8rre kunne ikke \xE5pnes igjen. Uten komprimering kan den lagres om den "
           "ikke er over " + SizeText(kLargestProjectFile) + ".";
}

std::string TextTooLongText(std::uint64_t length, std::uint64_t longest, const std::string& tag,
                            const std::string& part, const std::string& where) {
    std::string text = "En tekst p\xE5 " + std::to_string(length) + " tegn";
    if (!where.empty()) {
        text += " for " + where;
    } else {
        if (!part.empty()) text += " i \xAB" + part + "\xBB";
        if (!tag.empty()) text += (part.empty() ? " i objekt " : " (objekt ") + tag + (part.empty() ? "" : ")");
    }
    text += " kan ikke lagres: en parsellfil kan holde tekster p\xE5 h\xF8yst " + std::to_string(longest) +
            " tegn, og en fil med denne teksten kunne ikke \xE5pnes igjen.";
    return text;
}

// Walks an object as the writer would, checking every number (and every text, when
// given the longest) and making no text.
class StorableCheck final : public Persistent::TOStream {
public:
    explicit StorableCheck(std::uint64_t longestText = UINT64_MAX) : longestText_(longestText) {}
    std::streampos Tell() override { return 0; }
    void Seek(std::streampos) override {}

protected:
    void PutHeader(const Persistent::Header& header) override {
        if (header.tag != "NULL") tag_ = header.tag;
    }
    void PutString(const std::string& text) override {
        if (text.size() <= longestText_ / 2) return;
        const std::uint64_t length = TOStream_PSL::WrittenLength(text);
        if (length > longestText_) throw XTextTooLong(length, longestText_, tag_);
    }
    void PutBool(bool) override {}
    void PutDouble(double value) override {
        if (!IsStorable(value)) throw XUnstorable(value, tag_);
    }
    void PutFloat(float value) override { PutDouble(static_cast<double>(value)); }
    void PutUInt64(std::uint64_t) override {}
    void PutInt64(std::int64_t) override {}
    void PutUInt32(unsigned int) override {}
    void PutInt32(int) override {}

private:
    std::uint64_t longestText_;
    std::string tag_;
};

}  // namespace

XUnstorable::XUnstorable(double value, std::string tag, std::string part, std::string where)
    : XWriteRefused(UnstorableText(value, tag, part, where)),
      value_(value),
      tag_(std::move(tag)),
      part_(std::move(part)),
      where_(std::move(where)) {}

std::string XUnstorable::Text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    return std::string(buffer, end);
}

XTextTooLong::XTextTooLong(std::uint64_t length, std::uint64_t longest, std::string tag, std::string part,
                           std::string where)
    : XWriteRefused(TextTooLongText(length, longest, tag, part, where)),
      length_(length),
      longest_(longest),
      tag_(std::move(tag)),
      part_(std::move(part)),
      where_(std::move(where)) {}

void WriteNamed(const std::string& where, const std::function<void()>& write) {
    try {
        write();
    } catch (const XUnstorable& e) {
        if (!e.Where().empty()) throw;
        throw XUnstorable(e.Value(), e.Tag(), e.Part(), where);
    } catch (const XTextTooLong& e) {
        if (!e.Where().empty()) throw;
        throw XTextTooLong(e.Length(), e.Longest(), e.Tag(), e.Part(), where);
    }
}

XTooLarge::XTooLarge(std::uint64_t largest, FileForm form)
    : XWriteRefused(TooLargeText(largest, form)), largest_(largest), form_(form) {}

double AsStored(double value) {
    if (!IsStorable(value)) return value;
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    const auto back = tkl::ParseDecimal(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    return back ? *back : value;
}

std::string OutOfRangeText(double value) {
    return "Filen har verdien " + XUnstorable::Text(value) +
           ", som er utenfor det en parsell kan holde (tall fra -1e+39 til 1e+39).";
}

std::string TooLongText(std::uint64_t length, std::uint64_t longest) {
    return "Filen har en tekst p\xE5 " + std::to_string(length) + " tegn, som er lengre enn en parsell kan holde (h\xF8yst " +
           std::to_string(longest) + " tegn).";
}

void CheckImport(const Persistent::Class& object) {
    CheckImport([&](Persistent::TOStream& out) { object.Write(out); });
}

void CheckImport(const std::function<void(Persistent::TOStream&)>& write) {
    StorableCheck check(kLongestProjectText);
    try {
        write(check);
    } catch (const XUnstorable& e) {
        throw XNotImportable(OutOfRangeText(e.Value()));
    } catch (const XTextTooLong& e) {
        throw XNotImportable(TooLongText(e.Length(), e.Longest()));
    }
}

void CheckImport(const Persistent::Class& object, Persistent::Class& scratch) {
    CheckImport(object);
    CheckReadsBack(object, scratch);
}

void CheckStorable(const Persistent::Class& object) {
    StorableCheck check;
    object.Write(check);
}

void CheckReadsBack(const Persistent::Class& object, Persistent::Class& scratch) {
    std::ostringstream written;
    {
        TOStream_PSL out(written);
        object.Write(out);
    }
    // The text is handed on, not copied: for a line of millions of points it is
    // hundreds of megabytes.
    std::istringstream text(std::move(written).str());
    TIStream_PSL in(text);
    scratch.Read(in);
    // Only white space may follow: a reader that stopped early read something else.
    for (int c = text.rdbuf()->sgetc(); c != std::char_traits<char>::eof(); c = text.rdbuf()->snextc())
        if (!(c == ' ' || (c >= '\t' && c <= '\r'))) throw XRead(text.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
}

}  // namespace PSL
