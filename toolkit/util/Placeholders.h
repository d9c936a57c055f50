#pragma once
// The program's texts leave the values they name as "%s", filled in order.

#include <initializer_list>
#include <string>

namespace tkl {

// `text` with each "%s" replaced by the next of `values`. A value is put in as it
// is: a "%s" inside it stays. Placeholders beyond the values stay as they are, and
// values beyond the placeholders are left out.
std::string FillPlaceholders(std::string text, std::initializer_list<std::string> values);

}  // namespace tkl
