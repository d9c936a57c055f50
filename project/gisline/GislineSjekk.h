#pragma once
// The GISLINE link check at start: when the application file of "GISLINE Kart"
// records another program than this one, and the user has not answered for that
// path before, asks whether GISLINE shall start this program instead. The
// application runs it after reading its settings and swallows gisline::Feil (no
// application file: no link, no message).

#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class Profile;
}

namespace gisline {

struct SjekkOppsett {
    // Section "Alternativer" of the settings ("GisLineTavoPath").
    const platform::Profile* alternativer = nullptr;
    // This program: its file and "product name version".
    std::filesystem::path program;
    std::string produkt;
    // The application file; the running check.
    std::filesystem::path applikasjonsfil;
    std::function<bool()> kjoerer;
};

// What the check did: nothing to do, the user answered (yes: recorded, no), or cancelled.
enum class Utfall { SammeProgram, Besvart, Registrert, IkkeRegistrert, Avbrutt };

// Throws gisline::Feil when the application file cannot be read.
Utfall SjekkGislineKart(const SjekkOppsett& oppsett);

// The same with the program's own places: the application file of "GISLINE Kart",
// the process list, and this executable.
Utfall SjekkGislineKart(const platform::Profile& alternativer, const std::string& produkt);

}  // namespace gisline
