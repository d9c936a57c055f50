/*
 * Builds the full message of each persistence error up front and moves the refused header into the
 * FieldError base.
 */
#include "core/persistent/Errors.h"

#include <utility>

namespace Persistent {

XCreate::XCreate(const std::string& tag, ReadField header)
    : std::runtime_error("Persistent class \"" + tag + "\" has no creator."), FieldError(std::move(header)), tag_(tag) {}

namespace {
// With an empty expected tag the message ends in "it was not expected."; otherwise it names the
// expected class. The family check in Master.cpp relies on the empty form.
std::string typeMessage(const std::string& found, const std::string& expected) {
    std::string text = "Persistent class \"" + found + "\" occured where ";
    if (expected.empty()) text += "it was not expected.";
    else text += "class \"" + expected + "\" was expected.";
    return text;
}
}  // namespace

XType::XType(const std::string& found, const std::string& expected, ReadField header)
    : std::runtime_error(typeMessage(found, expected)),
      FieldError(std::move(header)),
      found_(found),
      expected_(expected) {}

XVersion::XVersion(const std::string& tag, ReadField header)
    : std::runtime_error("The version of persistent class \"" + tag + "\" is unsupported."),
      FieldError(std::move(header)),
      tag_(tag) {}

}  // namespace Persistent
