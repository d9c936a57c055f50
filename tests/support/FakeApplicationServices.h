#pragma once
// Application services for widget tests that make views and dialogs without the
// application: it records the views asked for and takes the views handed to it,
// and gives the register and project the test sets. Installed for as long as it
// lives.

#include "platform/Document.h"
#include "ui/gui/services/ApplicationServices.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavo::test {

class FakeApplicationServices : public ApplicationServices {
public:
    FakeApplicationServices() : previous_(ApplicationServices::Install(this)) {}
    ~FakeApplicationServices() override {
        if (ApplicationServices::Installed() == this) ApplicationServices::Install(previous_);
    }
    FakeApplicationServices(const FakeApplicationServices&) = delete;
    FakeApplicationServices& operator=(const FakeApplicationServices&) = delete;

    platform::Document* OpenProject() override { return project; }
    QWidget* MainWindow() override { return mainWindow; }
    bool OpenView(const std::string& klassenavn) override {
        opened.push_back(klassenavn);
        return openAnswer;
    }
    bool ActivateView(const std::string& klassenavn) override {
        activated.push_back(klassenavn);
        return activateAnswer;
    }
    // Takes the view: the test finds it in `shown` and owns it from then on.
    bool ShowView(QWidget* visning, const std::string& klassenavn) override {
        shown.emplace_back(std::unique_ptr<QWidget>(visning), klassenavn);
        return true;
    }
    const tkl::sosi::FeatureRegister& FeatureRegister() override {
        if (!featureRegister) throw std::runtime_error("no feature-code register in this test");
        return *featureRegister;
    }
    std::string SosiVersion() const override { return sosiVersion; }

    platform::Document* project = nullptr;
    QWidget* mainWindow = nullptr;
    const tkl::sosi::FeatureRegister* featureRegister = nullptr;
    std::string sosiVersion = "4.1";
    bool openAnswer = true;
    bool activateAnswer = false;
    std::vector<std::string> opened;
    std::vector<std::string> activated;
    std::vector<std::pair<std::unique_ptr<QWidget>, std::string>> shown;

private:
    ApplicationServices* previous_;
};

}  // namespace tavo::test
