#pragma once
// Reads a number as people type it in the cross-section's fields (the station box,
// the height and depth setters, the cross-section import): a comma or a point as the
// decimal sign, rounded to the given decimals.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A text that holds no number where one was asked for.
class XIkkeTall : public std::runtime_error {
public:
    explicit XIkkeTall(const std::string& tekst);
};

// The number of the text rounded to `desimaler`; nothing for an empty or blank text
// (no value given). A text that is not one finite number, blanks around it allowed,
// throws XIkkeTall.
std::optional<double> LesTall(std::string_view tekst, int desimaler);
