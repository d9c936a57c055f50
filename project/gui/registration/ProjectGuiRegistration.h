#pragma once
// The project's views and commands as the program knows them: the longitudinal
// profile by class name with its command of the View menu, and the File/Export commands of the project's parts with
// their text, enabler and handler. The program's start-up calls the registrations
// once, the views before the main window is made, the commands into the
// application's command table.

namespace platform {
class ActionTable;
}

namespace eksport {

// The File/Export commands.
inline constexpr int CM_TVERRPROFILER = 220;
inline constexpr int CM_HORISONTALKURVATUR = 221;
inline constexpr int CM_VERTIKALKURVATUR = 222;
inline constexpr int CM_NORMALPROFIL = 223;
inline constexpr int CM_LEDNINGER = 224;
inline constexpr int CM_KONSTRUKSJON = 225;

}  // namespace eksport

namespace verktoey {

// "Opprett ledning" of the Tools menu.
inline constexpr int CM_OPPRETTLEDNING = 571;

}  // namespace verktoey

namespace vis {

// "Vis/Lengdeprofil".
inline constexpr int CM_LENGDEPROFIL = 292;

}  // namespace vis

void RegisterProjectViews();
// Adds the File/Export commands to the table. Each does nothing while no project is
// open; they reach the open project, the main window, the feature-code register
// and the SOSI version through the application's services.
void RegisterExportCommands(platform::ActionTable& tabell);
// Adds the project's tools that work on the open project alone: "Opprett ledning",
// enabled while the vertical alignment has points.
void RegisterToolCommands(platform::ActionTable& tabell);
