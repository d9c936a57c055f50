// Window synchronisation through a hub that, like the application's, passes the
// messages to the views of the open project as view notifications 260 and 261 and
// blocks re-entry while it delivers.
#include "tests/ui/window/TestSyncHub.h"
#include "ui/window/Synkronisering.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using TestHub = TestSyncHub;

// A window that follows stations, as the alignment and profile windows do.
class StasjonsVindu : public platform::View, public SyncWindow {
public:
    explicit StasjonsVindu(TestHub& hub, double profilnummer) : stasjon(profilnummer) { hub.prosjekt.AttachView(*this); }

    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        if (BehandleVisningsmelding(event, item, svar)) return svar;
        return false;
    }
    bool Svar(SyncInfo& info) override {
        if (typeid(info) != typeid(SyncProfilnummer)) return false;
        ++spurt;
        static_cast<SyncProfilnummer&>(info).profilnummer = stasjon;
        return true;
    }
    void Motta(const SyncInfo& info) override {
        if (const auto* p = dynamic_cast<const SyncProfilnummer*>(&info)) {
            stasjon = p->profilnummer;
            ++mottatt;
            // A window that reports its new place at once: dropped by the hub.
            if (sendVedMottak) Flytt(stasjon + 1);
        }
    }
    void Synkroniser() override {
        SyncProfilnummer info;
        if (SpoerSync(info)) Motta(info);
    }
    // The user moves to a station.
    void Flytt(double s) {
        stasjon = s;
        SyncProfilnummer info;
        if (Svar(info)) SendSync(info);
    }
    void FrysEndret() override { ++frysVarsler; }

    double stasjon;
    int mottatt = 0;
    int spurt = 0;
    int frysVarsler = 0;
    bool sendVedMottak = false;
};

struct Synkronisering : ::testing::Test {
    TestHub hub;
};

TEST_F(Synkronisering, TheHubIsTheLastOneMade) {
    EXPECT_EQ(SyncMaster::Instans(), &hub);
    {
        TestHub annen;
        EXPECT_EQ(SyncMaster::Instans(), &annen);
    }
    EXPECT_EQ(SyncMaster::Instans(), nullptr);
}

TEST_F(Synkronisering, TwoWindowsFollowEachOthersStation) {
    StasjonsVindu a(hub, 100), b(hub, 200);
    a.Flytt(150);
    EXPECT_DOUBLE_EQ(b.stasjon, 150);
    EXPECT_EQ(a.mottatt, 0);  // never its own message
    b.Flytt(420);
    EXPECT_DOUBLE_EQ(a.stasjon, 420);
}

TEST_F(Synkronisering, AFrozenWindowNeitherFollowsNorLeadsNorAnswers) {
    StasjonsVindu a(hub, 100), b(hub, 200);
    b.SettFrosset(true);
    EXPECT_EQ(b.frysVarsler, 1);
    b.SettFrosset(true);
    EXPECT_EQ(b.frysVarsler, 1);
    a.Flytt(150);
    EXPECT_DOUBLE_EQ(b.stasjon, 200);
    b.Flytt(300);
    EXPECT_DOUBLE_EQ(a.stasjon, 150);
    SyncProfilnummer info;
    EXPECT_FALSE(b.SpoerSync(info));
    StasjonsVindu c(hub, 0);
    c.Synkroniser();
    EXPECT_DOUBLE_EQ(c.stasjon, 150);  // a answered, the frozen b did not
    EXPECT_EQ(b.spurt, 1);             // only its own Flytt asked it
    // Thawed, it stays where it is until the next message.
    b.SettFrosset(false);
    EXPECT_DOUBLE_EQ(b.stasjon, 300);
    a.Flytt(160);
    EXPECT_DOUBLE_EQ(b.stasjon, 160);
}

TEST_F(Synkronisering, TheFirstAnsweringViewEndsAQuery) {
    StasjonsVindu a(hub, 10), b(hub, 20);
    StasjonsVindu ny(hub, 0);
    ny.Synkroniser();
    EXPECT_DOUBLE_EQ(ny.stasjon, 10);
    EXPECT_EQ(a.spurt, 1);
    EXPECT_EQ(b.spurt, 0);
}

TEST_F(Synkronisering, AMessageSentWhileOneIsDeliveredIsDropped) {
    StasjonsVindu a(hub, 0), b(hub, 0), c(hub, 0);
    b.sendVedMottak = true;
    a.Flytt(5);
    EXPECT_DOUBLE_EQ(b.stasjon, 6);  // moved on itself, but did not lead
    EXPECT_DOUBLE_EQ(a.stasjon, 5);
    EXPECT_DOUBLE_EQ(c.stasjon, 5);
}

TEST_F(Synkronisering, WithTheOptionOffNothingMoves) {
    StasjonsVindu a(hub, 1), b(hub, 2);
    hub.synkronisering = false;
    a.Flytt(3);
    EXPECT_DOUBLE_EQ(b.stasjon, 2);
    StasjonsVindu ny(hub, 7);
    ny.Synkroniser();
    EXPECT_DOUBLE_EQ(ny.stasjon, 7);
}

TEST_F(Synkronisering, CrossSectionPointsAreFollowedAsStations) {
    StasjonsVindu a(hub, 1);
    StasjonsVindu sender(hub, 0);
    SyncTverrprofilPunkt p(250, -3.5, 101.2);
    sender.SendSync(p);
    EXPECT_DOUBLE_EQ(a.stasjon, 250);
    // But a station window does not answer a query for a point.
    SyncTverrprofilPunkt q;
    EXPECT_FALSE(sender.SpoerSync(q));
}

TEST_F(Synkronisering, BroadcastsAreAnsweredTrueQueriesByTheWindow) {
    StasjonsVindu a(hub, 1);
    SyncParameter p(16, 1);
    bool svar = false;
    EXPECT_TRUE(a.BehandleVisningsmelding(SyncWindow::kKringkasting, platform::notifyItem(&p), svar));
    EXPECT_TRUE(svar);
    EXPECT_TRUE(a.BehandleVisningsmelding(SyncWindow::kSpoersmaal, platform::notifyItem(&p), svar));
    EXPECT_FALSE(svar);
    EXPECT_FALSE(a.BehandleVisningsmelding(100, platform::notifyItem(&p), svar));
}

}  // namespace
