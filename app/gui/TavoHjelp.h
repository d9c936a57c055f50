#pragma once
// Small helpers the application object's source files share.

#include "platform/InputFile.h"
#include "platform/Text.h"
#include "toolkit/util/Placeholders.h"

#include <filesystem>
#include <string>

std::string Ressurstekst(int id);

namespace tavo_app {

// A text with its "%s" replaced by a value.
inline std::string Format(const std::string& mal, const std::string& verdi) {
    return tkl::FillPlaceholders(mal, {verdi});
}

// A path as the program's text, for messages.
inline std::string Tekst(const std::filesystem::path& sti) { return platform::shownPath(sti); }

// The file type of the project template: its description (string 632) and "*.psl".
inline std::string ParsellFilter() { return Ressurstekst(632) + " (*.psl)|*.psl"; }

}  // namespace tavo_app
