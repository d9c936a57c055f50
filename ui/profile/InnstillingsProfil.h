#pragma once
// The program's settings file seen through one section whose name is a string id:
// what the dialog bases use to remember the last page of a property sheet (section
// 18020 "SistVisteDialogsider") and the import and export dialogs their options.

#include "toolkit/util/Settings.h"

#include <filesystem>

// The section named by string `sectionId` of the program's settings file. A string
// id without a string raises tkl::LastError; nothing else fails here (reads give
// their default, writes report failure by their result).
owl::TProfile InnstillingsProfil(int sectionId);
// The section "Alternativer" (string 6730), where the application and many dialogs
// keep their options.
owl::TProfile AlternativerProfil();

// The settings file the application keeps ("tavowin.ini" in the user's application
// data folder unless set otherwise).
std::filesystem::path InnstillingsFil();
// Points the settings file elsewhere (the application at start; tests); an empty path
// goes back to the default.
void SettInnstillingsFil(const std::filesystem::path& file);
