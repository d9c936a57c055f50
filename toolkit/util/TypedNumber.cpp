#include "toolkit/util/TypedNumber.h"

#include "toolkit/util/NumberText.h"

#include <string>

namespace tkl {

std::optional<double> ParseTypedDecimal(std::string_view text) {
    constexpr std::string_view kBlank = " \t\n\v\f\r";
    const auto start = text.find_first_not_of(kBlank);
    if (start == std::string_view::npos) return std::nullopt;
    const auto end = text.find_last_not_of(kBlank);
    std::string number(text.substr(start, end - start + 1));
    for (char& c : number)
        if (c == ',') c = '.';
    return ParseDecimal(number);
}

}  // namespace tkl
