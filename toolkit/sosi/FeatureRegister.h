#pragma once
// The table between SOSI feature names (OBJTYPE) and numeric feature codes (LTEMA)
// for one SOSI version, read from "Temakoder SOSI <version>.txt".
//
// The file is Windows-1252 text: entries of a name (one word) and a decimal code,
// separated by white space, normally one entry a line. Names compare byte by byte.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tkl::sosi {

class FeatureRegister {
public:
    // Throws std::runtime_error when the file cannot be opened or a code is no number.
    explicit FeatureRegister(const std::filesystem::path& path);

    // 0 when the name is not in the register (names are case-sensitive).
    int GetCode(const std::string& name) const;
    // Empty when the code is not in the register.
    std::string GetName(int code) const;

    // Every feature name, in the register's order of names.
    std::vector<std::string> Names() const;

    const std::filesystem::path& FileName() const { return fileName_; }
    std::size_t Size() const { return codeToName_.size(); }

private:
    std::map<std::string, int> nameToCode_;
    std::map<int, std::map<std::string, int>::const_iterator> codeToName_;
    std::filesystem::path fileName_;
};

// The code in decimal, at least four digits, padded with '0' (12 gives "0012").
std::string FormatFeatureCode(int code);

// folder / ("Temakoder SOSI " + version + ".txt"), whatever the version text holds.
std::filesystem::path RegisterFileName(const std::filesystem::path& folder, const std::string& version);

// "major<sep>minor" read as two unsigned numbers; a part that cannot be read is 0.
std::pair<unsigned, unsigned> ParseVersion(const std::string& version);

// The register file to use for the SOSI version named in a file's head. The version
// text selects a file of its own only when it is one of the SOSI versions the program
// knows; otherwise, or when that file is missing, the file of the nearest supported
// version ("3.4", "4.0" or "4.1") is used. Throws std::runtime_error when that is
// missing too. No path is ever built from text that came out of a file.
std::filesystem::path get_register_filename(const std::filesystem::path& folder, const std::string& version);

// True for the version names get_register_filename lets choose a file directly.
bool IsKnownVersion(const std::string& version);

}  // namespace tkl::sosi
