#pragma once
// What every test program shares: a private HOME, the test data folder and a
// place for artefacts (images, files) that a person may want to look at later.

#include <filesystem>
#include <string>

namespace tavo::test {

// The temporary folder HOME and XDG_* point at for this run.
const std::filesystem::path& homeDir();
// tests/data in the source tree.
std::filesystem::path dataDir();
// Where tests leave pictures and files to look at; created on demand.
std::filesystem::path artifactDir();
// Reads a whole file as bytes; throws when it cannot.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// An empty folder of that name in the private HOME (emptied when it was there).
std::filesystem::path freshDir(const char* name);

// Called by the test mains before any test runs.
void prepareEnvironment();
void cleanupEnvironment();

}  // namespace tavo::test

// Each test program defines this: the explicit start-up registrations it needs.
void TavoTestSetup();
