#pragma once
// The errors of the persistence layer. Each carries its complete message, and the
// header it refused as the stream read it, where the stream could tell.

#include "core/persistent/ReadField.h"

#include <stdexcept>
#include <string>

namespace Persistent {

// A stream names a class that has no registered creator.
class XCreate : public std::runtime_error, public FieldError {
public:
    explicit XCreate(const std::string& tag, ReadField header = {});
    const std::string& tag() const { return tag_; }

private:
    std::string tag_;
};

// An object of another class than the expected one. An empty expected tag means the
// object was not expected at all (a polymorphic member of the wrong kind).
class XType : public std::runtime_error, public FieldError {
public:
    XType(const std::string& found, const std::string& expected, ReadField header = {});
    const std::string& found() const { return found_; }
    const std::string& expected() const { return expected_; }

private:
    std::string found_;
    std::string expected_;
};

// A stored version that this build cannot read (as a rule: a newer one).
class XVersion : public std::runtime_error, public FieldError {
public:
    explicit XVersion(const std::string& tag, ReadField header = {});
    const std::string& tag() const { return tag_; }

private:
    std::string tag_;
};

}  // namespace Persistent
