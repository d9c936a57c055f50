#pragma once
// SOSI elements: a name with a level (the number of dots in front of it, 1 for
// ".HODE", 2 for "..NØ"), and the file's head.

#include <cstdint>
#include <string>

namespace tkl::sosi {

class IStream;

class Element {
public:
    Element() = default;
    Element(std::string name, int level) : name_(std::move(name)), level_(level) {}
    virtual ~Element() = default;

    // Reads the next element: values, quoted texts and comments in front of it are
    // skipped. Afterwards the stream stands right after the name. The name is
    // converted from the file's character set and its letters a-z upper-cased.
    // Throws Error "File error" at the end of the input, and, once the head is read,
    // Error kTextUtf8NamesOtherSet or kTextUtf8NamesNoSet for a name written in UTF-8
    // in a file whose head names another set.
    virtual void Read(IStream& stream);
    // Reads the next element like Read, or answers false, reading nothing, when only
    // white space, values and comments are left before the end of the input (a file
    // that ends without ".SLUTT").
    bool ReadIfAny(IStream& stream);

    const std::string& Name() const { return name_; }
    int Level() const { return level_; }
    // Whether the name as written reads as UTF-8 (beyond ASCII) while the file's set is
    // another.
    bool ReadsAsUtf8() const { return readsAsUtf8_; }

    // Elements compare by name only.
    bool operator==(const Element& other) const { return name_ == other.name_; }

protected:
    // Skips what stands in front of the next element; false at the end of the input.
    static bool SkipToElement(IStream& stream);

    std::string name_;
    int level_ = 0;
    bool readsAsUtf8_ = false;
};

// The head (".HODE") with the values the reader uses. Before the head is read, the
// stream sets the defaults below.
class Head : public Element {
public:
    // Reads ".HODE" and its body up to the first element of level 1, which is left
    // for the caller.
    void Read(IStream& stream) override;

    int characterSet = 3;  // a tkl::sosi::CharacterSet
    double originEast = 0.0;
    double originNorth = 0.0;
    double unit = 1.0;  // metres per coordinate unit
    std::string sosiVersion = "3.4";
    int sosiLevel = 3;
    // Where the value of the TEGNSETT that set the character set ends; -1 without one.
    std::int64_t characterSetPosition = -1;
};

}  // namespace tkl::sosi
