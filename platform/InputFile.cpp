/*
 * Screens an outside file by type and size through its directory entry alone, without opening it.
 * inputFileRefusal builds the message, and checkInputFile turns a non-empty one into an exception,
 * so an empty string is the only sign of acceptance.
 */
#include "platform/InputFile.h"

#include "platform/Text.h"

#include <stdexcept>
#include <system_error>

namespace platform {

std::string shownPath(const std::filesystem::path& file) { return shownText(file.native()); }

std::string inputFileRefusal(const std::filesystem::path& file, std::uintmax_t limit) {
    std::error_code ec;
    // The link is followed: what counts is what the open would read.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Any failed status query passes here too, not just a missing file.
    if (ec || status.type() == std::filesystem::file_type::not_found) return {};
    if (status.type() == std::filesystem::file_type::directory)
        return "\"" + shownPath(file) + "\" er en mappe, ikke en fil.";
    if (status.type() != std::filesystem::file_type::regular)
        return "\"" + shownPath(file) + "\" er ikke en vanlig fil (men for eksempel en enhet eller en kanal) og leses ikke.";
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A size that cannot be read sets ec and passes as well.
    if (!ec && size > limit) {
        // Rounds up, so a file one byte over a 4 MB limit is shown as 5 MB, not 4.
        const auto mb = [](std::uintmax_t bytes) { return std::to_string((bytes + maxsize::kMB - 1) / maxsize::kMB); };
        return "Filen \"" + shownPath(file) + "\" er for stor (" + mb(size) + " MB): en fil av denne typen er aldri over " +
               mb(limit) + " MB. Filen er ikke lest.";
    }
    return {};
}

void checkInputFile(const std::filesystem::path& file, std::uintmax_t limit) {
    if (std::string why = inputFileRefusal(file, limit); !why.empty()) throw std::runtime_error(why);
}

}  // namespace platform
