#include "core/persistent/Errors.h"

namespace Persistent {

XCreate::XCreate(const std::string& tag)
    : std::runtime_error("Persistent class \"" + tag + "\" has no creator."), tag_(tag) {}

namespace {
std::string typeMessage(const std::string& found, const std::string& expected) {
    std::string text = "Persistent class \"" + found + "\" occured where ";
    if (expected.empty()) text += "it was not expected.";
    else text += "class \"" + expected + "\" was expected.";
    return text;
}
}  // namespace

XType::XType(const std::string& found, const std::string& expected)
    : std::runtime_error(typeMessage(found, expected)), found_(found), expected_(expected) {}

XVersion::XVersion(const std::string& tag)
    : std::runtime_error("The version of persistent class \"" + tag + "\" is unsupported."),
      tag_(tag) {}

}  // namespace Persistent
