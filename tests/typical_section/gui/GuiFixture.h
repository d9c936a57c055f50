#pragma once
// The fixture of the typical-section widget tests: a typical section whose objects
// the commands find by reference (the section as "VEGD", a parameter by its name and
// side name, as the application makes them), an empty global history whose clock
// never merges two commands, scripted message boxes, a synchronisation hub over the
// typical section, a settings file of the test's own, and screenshots under the test
// artefacts.

#include "core/action/History.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/support/PslText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/typical_section/model/TypicalSectionFixture.h"
#include "ui/window/Synkronisering.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QTest>
#include <QWidget>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

namespace typsec_gui {

using namespace typsec_test;
using PointList = std::vector<std::pair<double, double>>;

class References : public PersistentReference::Master<std::string> {
public:
    Normalprofil* doc = nullptr;

    std::string CreateReference(const PersistentReference::Object* object) override {
        if (doc && object == static_cast<const PersistentReference::Object*>(doc)) return "VEGD";
        if (const auto* p = dynamic_cast<const Normalprofil::Parameter*>(object))
            return "VPAR\n" + p->GiNavn() + "\n" + p->GiTillegg();
        throw std::runtime_error("Tavo::CreateReference: Unknown object!");
    }
    PersistentReference::Object* Dereference(const std::string& reference) override {
        if (doc && reference == "VEGD") return doc;
        if (doc && reference.rfind("VPAR\n", 0) == 0) {
            const std::size_t split = reference.find('\n', 5);
            if (split != std::string::npos) {
                if (auto* p = doc->FinnParameter(reference.substr(5, split - 5), reference.substr(split + 1)))
                    return p;
            }
        }
        throw std::logic_error("Tavo::Dereference: Unknown reference!");
    }
};

// A reference service that knows nothing: every command fails when it is made.
class NoReferences : public PersistentReference::Master<std::string> {
public:
    std::string CreateReference(const PersistentReference::Object*) override {
        throw std::runtime_error("Tavo::CreateReference: Unknown object!");
    }
    PersistentReference::Object* Dereference(const std::string&) override {
        throw std::logic_error("Tavo::Dereference: Unknown reference!");
    }
};

// A synchronisation hub as the application's: queries and broadcasts go to the
// views of its documents (the typical section by default) and of the documents
// below them, children first, and nothing may be sent or asked while a message is
// delivered. It records every broadcast.
class Hub : public SyncMaster {
public:
    bool Spoer(SyncInfo& info) override {
        Vakt vakt(sperret_);
        for (platform::Document* d : dokumenter)
            if (Spoer(*d, platform::notifyItem(&info))) return true;
        return false;
    }
    void Send(SyncInfo& info) override {
        Vakt vakt(sperret_);
        if (auto* p = dynamic_cast<SyncParameter*>(&info)) parametre.emplace_back(p->parameter, p->side);
        if (auto* s = dynamic_cast<SyncProfilnummer*>(&info)) stasjoner.push_back(s->profilnummer);
        for (platform::Document* d : dokumenter) Send(*d, platform::notifyItem(&info));
    }
    static bool Spoer(platform::Document& d, platform::NotifyItem item) {
        for (platform::Document* barn : d.ChildDocuments())
            if (Spoer(*barn, item)) return true;
        return d.QueryViews(SyncWindow::kSpoersmaal, item) != nullptr;
    }
    static void Send(platform::Document& d, platform::NotifyItem item) {
        const std::vector<platform::Document*> barn = d.ChildDocuments();
        for (platform::Document* b : barn) Send(*b, item);
        d.NotifyViews(SyncWindow::kKringkasting, item);
    }
    bool Sperret(const SyncInfo&) override { return sperret_; }

    std::vector<platform::Document*> dokumenter;
    std::vector<std::pair<int, int>> parametre;
    std::vector<double> stasjoner;

private:
    struct Vakt {
        explicit Vakt(bool& b) : b(b), var(b) { b = true; }
        ~Vakt() { b = var; }
        bool& b;
        bool var;
    };
    bool sperret_ = false;
};

class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        references.doc = &doc;
        Action::History* history = Action::GlobalHistory::Instance();
        history->Clear();
        history->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        previousFormat = *HentTallFormat(Profilnummer);
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, TallFormat{10, 2});
        const std::filesystem::path dir = tavo::test::freshDir("typical_section_gui");
        SettInnstillingsFil(dir / "tavowin.ini");
        hub.dokumenter = {&doc};
    }
    void TearDown() override {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, previousFormat);
        SettInnstillingsFil({});
    }

    Normalprofil::Parameter& Param(int id, int side) { return *doc.GiParameter(id, side); }

    // The history's saved form replayed on a fresh copy of the typical section as it
    // was when `start` was taken (PslOf of the section).
    std::string Replay(const std::string& start) {
        std::ostringstream saved;
        {
            PSL::TOStream_PSL out(saved);
            Action::GlobalHistory::Instance()->Write(out);
        }
        Normalprofil fresh;
        testsupport::ReadPslInto(fresh, start);
        references.doc = &fresh;
        Action::History back;
        std::istringstream source(saved.str());
        PSL::TIStream_PSL in(source);
        back.Read(in);
        for (std::size_t i = 0; i < back.Position(); ++i) back.At(i).Do();
        references.doc = &doc;
        return testsupport::PslOf(fresh);
    }

    static std::filesystem::path Bilde(QWidget* w, const std::string& name) {
        const std::filesystem::path dir = tavo::test::artifactDir() / "typical_section";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / (name + ".png");
        w->grab().save(QString::fromStdString(file.string()));
        return file;
    }

    Normalprofil doc;
    References references;
    PersistentReference::ScopedMaster master{references};
    platform::ScriptedMessageBoxes boxes;
    Hub hub;
    TallFormat previousFormat;
};

}  // namespace typsec_gui
