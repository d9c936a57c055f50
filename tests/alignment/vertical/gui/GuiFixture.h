#pragma once
// The fixture of the vertical-alignment widget tests: an alignment registered as
// "VKRV" for the commands, an empty global history whose clock never merges two
// commands, scripted message boxes, and screenshots under the test artifacts.

#include "core/action/History.h"
#include "core/persistent/PersistentReference.h"
#include "core/services/ReferanseRegister.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/alignment/vertical/support/VerticalTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>
#include <QWidget>

#include <filesystem>
#include <optional>

namespace vktest {

using namespace verttest;

class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Action::History* history = Action::GlobalHistory::Instance();
        history->Clear();
        history->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        registry.Registrer(&k, "VKRV");
    }
    void TearDown() override {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }
    // The history's saved form replayed on a fresh copy of `start`.
    std::vector<Vp> Replay(std::initializer_list<Vp> start) {
        const std::string text = Psl(*Action::GlobalHistory::Instance());
        Vertikalkurvatur fresh;
        Fill(fresh, start);
        registry.Registrer(&fresh, "VKRV");
        Action::History back;
        ReadPsl(back, text);
        for (std::size_t i = 0; i < back.Position(); ++i) back.At(i).Do();
        registry.Registrer(&k, "VKRV");
        return Values(fresh);
    }
    static std::filesystem::path Bilde(QWidget* w, const std::string& name) {
        const std::filesystem::path dir = tavo::test::artifactDir() / "vertical";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / (name + ".png");
        w->grab().save(QString::fromStdString(file.string()));
        return file;
    }

    Vertikalkurvatur k;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    platform::ScriptedMessageBoxes boxes;
};

}  // namespace vktest
