#pragma once
// The makers of the project's views, by view class name ("class LengdeprofilView"):
// the names that window arrangements store. Each subsystem registers its views in
// its GUI registration function, which the program's start-up calls; a name without
// a maker gives nothing, and its "Vis" command stays off.
//
//   RegistrerVisning(LedningerView::kKlasse, [](platform::Document& prosjekt) -> QWidget* {
//       Ledninger* ledninger = FinnDel<Ledninger>(prosjekt);
//       return ledninger ? new LedningerView(*ledninger) : nullptr;
//   }, "ledninger");
//
// A maker gets the open project and returns the new view's window, or null when the
// view is not usable (it then destroys what it made). The shell wraps the window in
// its arranged window, with the icon registered with it.

#include "platform/Document.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

using Visningslager = std::function<QWidget*(platform::Document& prosjekt)>;

// Registers (or replaces) the maker of a view class, with its window icon (empty:
// the icon registered before stays); an empty maker removes the maker and keeps the
// name and icon. std::invalid_argument for a name that is not "class <Name>".
void RegistrerVisning(const std::string& klassenavn, Visningslager lag, std::string ikon = {});
// The maker of a view class, or null.
const Visningslager* FinnVisning(const std::string& klassenavn);
// The icon of a registered class (empty otherwise).
std::string GiVisningsikon(const std::string& klassenavn);
// The class names registered so far, in the order they were first registered.
const std::vector<std::string>& Visningsklasser();
// Whether `klassenavn` is one of them (byte for byte).
bool ErVisningsklasse(const std::string& klassenavn);

// The first child document of the project of type T (the project's part of that
// kind), or null.
template <class T>
T* FinnDel(platform::Document& prosjekt) {
    for (platform::Document* del = prosjekt.FirstChildDoc(); del; del = del->NextSiblingDoc())
        if (auto* t = dynamic_cast<T*>(del)) return t;
    return nullptr;
}
