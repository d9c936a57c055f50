#pragma once
// The makers of the project's views, by view class name ("class LengdeprofilView").
// The set of names is fixed: it is what window arrangements store. Each view's code
// registers its maker once (normally before the main window is made); until a name
// has a maker, the factory gives nothing for it and its "Vis" command stays off.
//
//   RegistrerVisning("class HorisontalkurvaturDataView", [](Parsell& p) -> QWidget* {
//       return new HorisontalkurvaturDataView(p.GiHorisontalkurvatur());
//   });
//
// A maker returns the new view's window, or null when the view is not usable (it
// then destroys what it made). The shell wraps the window in its ArrangertVindu.

#include <functional>
#include <string>
#include <vector>

class Parsell;
class QWidget;

using Visningslager = std::function<QWidget*(Parsell& parsell)>;

// The fourteen view class names, in the factory's order.
const std::vector<std::string>& Visningsklasser();
// Whether `klassenavn` is one of them (byte for byte).
bool ErVisningsklasse(const std::string& klassenavn);

// Registers (or replaces) the maker of a view class; an empty maker removes it.
// std::invalid_argument for a name that is not one of the fourteen.
void RegistrerVisning(const std::string& klassenavn, Visningslager lag);
// The maker of a view class, or null.
const Visningslager* FinnVisning(const std::string& klassenavn);
