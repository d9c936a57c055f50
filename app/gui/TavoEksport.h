#pragma once
// The application's GISLINE steps: the link check at start, and a ".prv" file named
// on the command line while GISLINE runs brings its horizontal alignment (the ".tit"
// file beside it) and its windows along.

#include <filesystem>

class Tavo;

// The GISLINE link check over the program's settings (gisline::SjekkGislineKart);
// gisline::Feil when GISLINE's application file cannot be read.
void GislineSjekk(Tavo& app);

// GislinePrvSteg when GISLINE runs; nothing otherwise.
void GislinePrvVedKjoering(Tavo& app, const std::filesystem::path& prv);

// The GISLINE step of a ".prv" file on the command line, once GISLINE is known to
// run: into a project without a horizontal alignment the ".tit" file beside the
// ".prv" file is opened; a project that has no file yet (the new one of the start)
// gets the windows of the arrangement preset "GISLINE" (fitted when
// "TilpassArrangement" is on), or without that preset the views 282, 290, 291 and
// 292 tiled side by side. A preset with a damaged window throws
// std::runtime_error (the windows opened so far stay).
void GislinePrvSteg(Tavo& app, const std::filesystem::path& prv);
