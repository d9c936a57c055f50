#pragma once
// The state of one running DXF parse. Internal to the reader.

#include "toolkit/dxf/Parser.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

namespace tkl::dxf {

namespace detail {

// Reads the input stream in large blocks: the tokenizer then works on plain memory
// instead of going through the stream for every character. What was read ahead and not
// used is handed back (seeked back) when the parse ends.
class ByteReader {
public:
    enum class LineResult { Ok, End, TooLong };

    void Bind(std::istream* in);
    // One line without its line feed (one carriage return before it is dropped too).
    // End: the input ended before the line's first byte. TooLong: the line has more
    // than maxLength characters (0: no limit); the reader then stands somewhere inside it.
    LineResult ReadLine(std::string& out, std::size_t maxLength = 0);
    // Fewer than n bytes left: false.
    bool ReadBytes(void* out, std::size_t n);
    // Bytes up to a NUL, which is consumed; false when the input ends first.
    bool ReadUntilNul(std::string& out);
    // The stream position of the next unread byte (-1 when the stream cannot tell).
    std::streampos Position() const;
    // Seeks the stream back to the next unread byte, where the stream allows it.
    void Release();
    std::istream& Stream() const { return *in_; }

    std::string scratch;  // the group-code line of text elements

private:
    bool Fill();

    std::istream* in_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    std::streamoff base_ = 0;  // stream offset of buffer_[0]
    bool positionKnown_ = false;
    bool atEnd_ = false;
};

// Converts UTF-8 text to Windows-1252 ('?' for what it lacks); ASCII stays as it is.
void Utf8ToCp1252InPlace(std::string& text);

// Makes the stream report a failure (its own exception, since the parse enables them).
[[noreturn]] void StreamFailed(std::istream& in, std::ios_base::iostate state);

}  // namespace detail

class Parser::ImplBase : public ErrorInfoProvider {
public:
    using Handler = bool (Parser::*)(const Element&);

    ImplBase();

    std::streampos Position() const override { return reader.Position(); }
    virtual void Reset(std::istream* in);
    virtual void SetSection(const std::string& name) { section = name; }
    virtual const Element& Next() = 0;
    virtual void PutBack(const Element& element) = 0;
    // The element count without the int's limit (files of billions of elements).
    virtual std::int64_t ElementsRead() const = 0;

    // Watches the HEADER for $ACADVER: from AutoCAD 2007 on, text values are UTF-8.
    void NoteHeaderElement(const Element& element);

    std::istream* stream = nullptr;
    bool inPolyline = false;
    bool endOfFile = true;
    ArcEntity arc;
    LineEntity line;
    LwPolylineEntity lwPolyline;
    PolylineEntity polyline;
    VertexEntity vertex;
    std::string section;
    std::unordered_map<std::string, Handler> handlers;

    detail::ByteReader reader;
    bool utf8 = false;
    bool lastVariableWasVersion = false;
};

template <class ElementT>
class Parser::Impl final : public Parser::ImplBase {
public:
    int ElementNumber() const override {
        return counter_ > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(counter_);
    }
    void Reset(std::istream* in) override;
    const Element& Next() override;
    void PutBack(const Element& element) override;
    std::int64_t ElementsRead() const override { return counter_; }

private:
    std::deque<ElementT> putBack_;
    ElementT current_;
    std::int64_t counter_ = 0;
};

}  // namespace tkl::dxf
