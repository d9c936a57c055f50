/*
 * Turns a dialog or command id into a context number, the number into a page file name, and hands
 * the page to the shell. ShowHelp asks the virtual context methods, so a derived class decides
 * what an id means; the base class answers 0, which shows nothing. The static Show methods find
 * the help file through a global pointer that the constructor sets and the destructor clears, so
 * without a living instance they do nothing, except ShowContext when it is given a file.
 */
#include "toolkit/help/HelpApp.h"

#include "toolkit/help/Shell.h"
#include "toolkit/util/Paths.h"

#include <exception>
#include <system_error>

namespace tkl {
namespace {

// Not owned: points to the HelpApp constructed last, until that one is destroyed.
HelpApp* gInstance = nullptr;

// Known rows; the remaining rows come with the dialogs and commands they belong to.
constexpr HelpContextPair kDialogContexts[] = {
    {6101, 20},  {6102, 28},  {1800, 23},  {3600, 38},  {22000, 4602},
    {8001, 2},   {8002, 2},   {8003, 2},   {8004, 2},   {3401, 1},
    {3402, 1},   {9500, 24},  {21000, 3},  {1302, 0},   {1402, 0},
    {4200, 0},   {4210, 0},   {4215, 0},   {4220, 0},   {4230, 0},
    {2600, 26},  {2601, 27},  {2832, 142},
    // The pages of a drawing's print options (the general print page and each
    // drawing's contents page): the print's help.
    {3201, 81},  {3202, 81},  {2501, 81},  {8502, 81},
    {0, 0},
};

constexpr HelpContextPair kCommandContexts[] = {
    {24331, 80}, {24332, 61}, {24333, 78}, {24334, 79}, {210, 73},   {230, 71},
    {240, 81},   {6200, 94},  {6201, 95},  {6202, 93},
    // The three commands of each layer-boundary table view.
    {1001, 171}, {1002, 170}, {1003, 169}, {1101, 171}, {1102, 170}, {1103, 169},
    {1201, 171}, {1202, 170}, {1203, 169}, {1301, 171}, {1302, 170}, {1303, 169},
    {1401, 171}, {1402, 170}, {1403, 169},
    {4200, 0},   {4201, 0},   {4210, 0},   {4211, 0},   {4220, 0},   {4230, 0},
    {0, 0},
};

// Tries the page, then index.html, and gives up silently if neither is a regular file. The
// error_code overloads keep a missing or unreadable folder from throwing; a failure of the opener
// goes to PageNotShown with the file that was really tried.
void openPage(const std::filesystem::path& folder, const std::string& page) {
    std::error_code ec;
    std::filesystem::path file = folder / page;
    if (!std::filesystem::is_regular_file(file, ec)) file = folder / "index.html";
    if (!std::filesystem::is_regular_file(file, ec)) return;
    try {
        ShellOpen(file);
    } catch (const std::exception&) {
        // Not an error of the program, but the user asked and is told.
        if (gInstance) gInstance->PageNotShown(file);
    }
}

}  // namespace

int LookUpHelpContext(std::span<const HelpContextPair> table, int id) {
    for (const HelpContextPair& pair : table)
        if (pair.id == id) return pair.context;
    return 0;
}

std::span<const HelpContextPair> DialogHelpContexts() { return kDialogContexts; }
std::span<const HelpContextPair> CommandHelpContexts() { return kCommandContexts; }

HelpApp::HelpApp(std::string helpFile) : helpFile_(std::move(helpFile)) { gInstance = this; }

HelpApp::~HelpApp() {
    // A later HelpApp may have taken over; its registration must survive the end of an earlier
    // one.
    if (gInstance == this) gInstance = nullptr;
}

int HelpApp::DialogContext(int) const { return 0; }
void HelpApp::PageNotShown(const std::filesystem::path&) const {}
int HelpApp::CommandContext(int) const { return 0; }

HelpApp* HelpApp::Instance() { return gInstance; }

int HelpApp::GetContext(int id, int kind) const {
    switch (kind) {
        case kDialog: return DialogContext(id);
        case kCommand: return CommandContext(id);
        default: return 0;
    }
}

void HelpApp::ShowHelp(int id, int kind, const std::string& helpFile) const {
    const int context = GetContext(id, kind);
    if (context != 0) ShowContext(context, helpFile);
}

std::filesystem::path HelpApp::HelpFolder(const std::string& helpFile) {
    std::filesystem::path folder(helpFile);
    std::string ext = folder.extension().string();
    // Lowers A to Z in a copy used just for the comparison, so the rest of the name keeps its
    // case: "Guide.CHM" becomes "Guide.help". A name with another extension is taken as the folder
    // itself.
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == ".chm") folder.replace_extension(".help");
    if (folder.is_relative()) {
        try {
            folder = GetModuleFolder() / folder;
        } catch (const std::exception&) {
            // Without the program folder the name stays relative to the working folder.
        }
    }
    return folder;
}

void HelpApp::ShowContext(int context, const std::string& helpFile) {
    std::string file = helpFile;
    // A file passed in wins over the instance's; with neither there is nothing to open. Context 81
    // then asks for "81.html" in the folder.
    if (file.empty() && gInstance) file = gInstance->helpFile_;
    if (file.empty()) return;
    openPage(HelpFolder(file), std::to_string(context) + ".html");
}

void HelpApp::ShowContents() {
    if (!gInstance || gInstance->helpFile_.empty()) return;
    openPage(HelpFolder(gInstance->helpFile_), "index.html");
}

void HelpApp::ShowSearch() {
    if (!gInstance || gInstance->helpFile_.empty()) return;
    openPage(HelpFolder(gInstance->helpFile_), "search.html");
}

}  // namespace tkl
