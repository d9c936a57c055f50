#pragma once
// The fixture of the point-view tests: one boundary of each kind at station 100.5
// with a few points, its table known to the point commands, an empty global
// history whose clock never merges two commands, scripted message boxes, and a
// synchronisation hub that hands messages to the views of these tables.
//
//   map (surface 0)          (-5, 101) (0, 100) (4, 99.5)
//   drill depth (surface 2)  (-2, 1.5) (3, 2)         under the map terrain
//   levelling (surface 1)    (101.5, -3, 1.2) (101.5, 4, 2.05)
//   slope (surface 0)        left 2 (2, 0) 1 (2, 0), centre 100, right (3, 0)
//                            (points at -4, -2, 0, 3)
//   water-level rod (2)      centre 100, left (3, -0.5), right (2, 0.4) (1.5, 0.1)

#include "core/action/History.h"
#include "core/persistent/PersistentReference.h"
#include "core/services/ReferanseRegister.h"
#include "ground/boundaries/gui/LagskilleTabellViews.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"
#include "ui/window/Synkronisering.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace punktview {

// Hands a message to the views of the given documents: a query until one answers,
// a broadcast to all; nothing may be sent while one is delivered.
class Hub : public SyncMaster {
public:
    bool Spoer(SyncInfo& info) override {
        Vakt v(sperret_);
        for (platform::Document* d : dokumenter)
            if (d->QueryViews(SyncWindow::kSpoersmaal, platform::notifyItem(&info))) return true;
        return false;
    }
    void Send(SyncInfo& info) override {
        Vakt v(sperret_);
        for (platform::Document* d : dokumenter) d->NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&info));
    }
    bool Sperret(const SyncInfo&) override { return sperret_; }

    std::vector<platform::Document*> dokumenter;

private:
    struct Vakt {
        explicit Vakt(bool& b) : b_(b), satt_(!b) { b_ = true; }
        ~Vakt() {
            if (satt_) b_ = false;
        }
        bool& b_;
        bool satt_;
    };
    bool sperret_ = false;
};

// Another window: records the cross-section points it hears and answers with its
// own point when asked.
class AnnetVindu : public SyncWindow, public platform::View {
public:
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        BehandleVisningsmelding(event, item, svar);
        return svar;
    }
    bool Svar(SyncInfo& info) override {
        auto* p = dynamic_cast<SyncTverrprofilPunkt*>(&info);
        if (!p || !punkt) return false;
        *p = *punkt;
        return true;
    }
    void Motta(const SyncInfo& info) override {
        if (auto* p = dynamic_cast<const SyncTverrprofilPunkt*>(&info)) hoert.push_back(*p);
        else ++andre;
    }
    std::optional<SyncTverrprofilPunkt> punkt;
    std::vector<SyncTverrprofilPunkt> hoert;
    int andre = 0;
};

class PunktViewTest : public ::testing::Test {
protected:
    static constexpr double kStasjon = 100.5;

    void SetUp() override {
        Action::History* history = Action::GlobalHistory::Instance();
        history->Clear();
        history->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        kart = std::make_unique<KartLagskille>(0, kStasjon, nullptr);
        for (auto [x, y] : {std::pair{-5.0, 101.0}, {0.0, 100.0}, {4.0, 99.5}}) Legg(*kart->GiTabell(), KartLagskillePunkt(x, y));
        bordybde = std::make_unique<BordybdeLagskille>(2, kStasjon, kart.get(), nullptr);
        Legg(*bordybde->GiTabell(), BordybdeLagskillePunkt(-2, 1.5));
        Legg(*bordybde->GiTabell(), BordybdeLagskillePunkt(3, 2));
        nivellement = std::make_unique<NivellementLagskille>(1, kStasjon, nullptr);
        Legg(*nivellement->GiTabell(), NivellementLagskillePunkt(101.5, -3, 1.2));
        Legg(*nivellement->GiTabell(), NivellementLagskillePunkt(101.5, 4, 2.05));
        skraamaal = std::make_unique<SkraamaalLagskille>(0, kStasjon, nullptr);
        skraamaal->SettVerdiISenter(100);
        Legg(*skraamaal->GiTabell(), SkraamaalLagskillePunkt(2, 0), 0);  // innermost left
        Legg(*skraamaal->GiTabell(), SkraamaalLagskillePunkt(2, 0), 0);  // outermost left
        Legg(*skraamaal->GiTabell(), SkraamaalLagskillePunkt(3, 0), 3);
        waterstang = std::make_unique<WaterstangLagskille>(2, kStasjon, nullptr);
        waterstang->SettVerdiISenter(100);
        Legg(*waterstang->GiTabell(), WaterstangLagskillePunkt(3, -0.5), 0);
        Legg(*waterstang->GiTabell(), WaterstangLagskillePunkt(2, 0.4), 2);
        Legg(*waterstang->GiTabell(), WaterstangLagskillePunkt(1.5, 0.1), 3);
        registry.Registrer(kart->GiTabell(), "KALD#100.5#0");
        registry.Registrer(bordybde->GiTabell(), "BDLD#100.5#2");
        registry.Registrer(nivellement->GiTabell(), "NILD#100.5#1");
        registry.Registrer(skraamaal->GiTabell(), "SKLD#100.5#0");
        registry.Registrer(waterstang->GiTabell(), "WALD#100.5#2");
        hub.dokumenter = {kart->GiTabell(), bordybde->GiTabell(), nivellement->GiTabell(), skraamaal->GiTabell(),
                          waterstang->GiTabell()};
    }
    void TearDown() override {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }

    template <class T, class X>
    static void Legg(T& tabell, X punkt, unsigned rad = 0) {
        auto p = std::make_unique<X>(punkt);
        if (!tabell.Tilfoey(p, rad)) throw std::logic_error("point refused");
    }

    // The view a boundary makes through its seam, shown and active.
    template <class V>
    std::unique_ptr<V> Vis(KorrigertLagskille& lagskille) {
        std::unique_ptr<platform::View> v = lagskille.LagTabellView();
        auto* view = dynamic_cast<V*>(v.get());
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        v.release();
        std::unique_ptr<V> eid(view);
        eid->show();
        eid->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(eid.get()));
        eid->setFocus();
        return eid;
    }

    static std::filesystem::path Bilde(QWidget* w, const std::string& navn) {
        const std::filesystem::path dir = tavo::test::artifactDir() / "ground";
        std::filesystem::create_directories(dir);
        const std::filesystem::path fil = dir / (navn + ".png");
        w->grab().save(QString::fromStdString(fil.string()));
        return fil;
    }
    static QString Knappetekst(QWidget* dialog, int id) {
        auto* b = qobject_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dialog, id));
        return b ? b->text() : QString();
    }
    static void Skriv(QLineEdit* edit, const char* tekst) {
        edit->selectAll();
        QTest::keyClicks(edit, platform::toQt(tekst));
    }

    std::unique_ptr<KartLagskille> kart;
    std::unique_ptr<BordybdeLagskille> bordybde;
    std::unique_ptr<NivellementLagskille> nivellement;
    std::unique_ptr<SkraamaalLagskille> skraamaal;
    std::unique_ptr<WaterstangLagskille> waterstang;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    platform::ScriptedMessageBoxes boxes;
    Hub hub;
};

}  // namespace punktview
