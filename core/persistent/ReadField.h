#pragma once
// A field of the input as the file writes it (a value, or an object's header), and
// where it begins: what a refusal of damaged input names, so that the user finds the
// line and sees there what the reader could not take.

#include <cstddef>
#include <ios>
#include <string>
#include <utility>

namespace Persistent {

struct ReadField {
    // The most of a field a refusal shows; a longer one is cut there.
    static constexpr std::size_t kLongestShown = 60;
    std::streamoff place = -1;  // where it begins; -1 when not known
    std::string text;           // as written, its first kLongestShown bytes
    bool cut = false;           // whether the field goes on after `text`

    bool Known() const { return place >= 0; }
};

// An error of reading that knows the field it refused (an unknown one where the
// stream could not tell).
class FieldError {
public:
    virtual ~FieldError() = default;
    const ReadField& Field() const { return field_; }

protected:
    explicit FieldError(ReadField field = {}) : field_(std::move(field)) {}

private:
    ReadField field_;
};

}  // namespace Persistent
