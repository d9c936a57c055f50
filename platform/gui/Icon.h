#pragma once
// The program's icons by name: resources/icons/<name>.svg, drawn at the sizes
// menus, tool bars and buttons ask for. The name is what tables of commands and
// buttons give ("angre", "gjoer-om").

#include <QIcon>

#include <string>

namespace platform {

// The icon of that name; a null icon for the empty name. An unknown name is a
// mistake in the program: std::invalid_argument naming it.
QIcon Icon(const std::string& name);
// Whether the program has an icon of that name.
bool HasIcon(const std::string& name);

}  // namespace platform
