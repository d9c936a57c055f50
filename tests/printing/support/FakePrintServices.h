#pragma once
// Print services for tests, installed for as long as they live. Each answer is a
// function the test may set; unset, it answers as a print without windows would go:
// the print dialog chooses what printing without it prints (every job whole, the
// preselected job whole, or the one job with its range), the set-up and the sheets are cancelled (2), a print to a
// file takes the printer's own file, and no progress shows.

#include "printing/job/PrintServices.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/job/Utskriftsloekke.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavo::test {

class FakePrintServices : public PrintServices {
public:
    FakePrintServices() : previous_(PrintServices::Install(this)) {}
    ~FakePrintServices() override {
        if (PrintServices::Installed() == this) PrintServices::Install(previous_);
    }
    FakePrintServices(const FakePrintServices&) = delete;
    FakePrintServices& operator=(const FakePrintServices&) = delete;

    // As the dialog answers OK untouched: without a current drawing, every drawing
    // whole (the drawing selected, `forvalgt`, only says whose settings are at hand).
    std::optional<UtskriftBatch::Valg> PrintDialog(QObject* parent, UtskriftBatch& batch, int indeks,
                                                   int) override {
        if (printDialog) return printDialog(parent, batch, indeks);
        return UtskriftBatch::Valg{indeks < 0, std::vector<bool>(batch.Antall(), indeks < 0)};
    }
    int PrinterSetup(QObject* parent, Skriver& skriver) override {
        return printerSetup ? printerSetup(parent, skriver) : 2;
    }
    std::optional<std::filesystem::path> PrintFile(QObject* parent, const std::filesystem::path& forslag) override {
        return printFile ? printFile(parent, forslag) : std::filesystem::path();
    }
    std::unique_ptr<Utskriftsfremdrift> PrintProgress(QObject* parent, const std::string& tittel) override {
        return progress ? progress(parent, tittel) : nullptr;
    }
    int CrossSectionSheet(QObject* parent, TverrprofilUtskrift& jobb) override {
        return crossSectionSheet ? crossSectionSheet(parent, jobb) : 2;
    }
    int PlanSheet(QObject* parent, HorisontalplanUtskrift& jobb) override {
        return planSheet ? planSheet(parent, jobb) : 2;
    }

    std::function<std::optional<UtskriftBatch::Valg>(QObject*, UtskriftBatch&, int)> printDialog;
    std::function<int(QObject*, Skriver&)> printerSetup;
    std::function<std::optional<std::filesystem::path>(QObject*, const std::filesystem::path&)> printFile;
    std::function<std::unique_ptr<Utskriftsfremdrift>(QObject*, const std::string&)> progress;
    std::function<int(QObject*, TverrprofilUtskrift&)> crossSectionSheet;
    std::function<int(QObject*, HorisontalplanUtskrift&)> planSheet;

private:
    PrintServices* previous_;
};

}  // namespace tavo::test
