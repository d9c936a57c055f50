// The help menu's commands 500, 501 and 502, and F1 in the windows, with a stub in
// place of the desktop's opener.

#include "app/gui/Visninger.h"
#include "ui/gui/services/Visningsregister.h"
#include "tests/app/gui/TavoFixture.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/help/Shell.h"
#include "toolkit/util/LoadString.h"

#include <QAction>
#include <QMdiSubWindow>

#include <functional>

namespace fs = std::filesystem;

namespace {

class StubOpener : public tkl::ShellOpener {
public:
    StubOpener() { tkl::SetShellOpener(this); }
    ~StubOpener() override { tkl::SetShellOpener(nullptr); }
    bool Execute(std::string_view verb, const fs::path& file, std::string_view parameters,
                 const fs::path& folder) override {
        EXPECT_TRUE(verb.empty() || verb == "open");
        EXPECT_TRUE(parameters.empty());
        EXPECT_TRUE(folder.empty());
        opened.push_back(file.string());
        return lykkes;
    }
    std::vector<std::string> opened;
    bool lykkes = true;
};

class HelpCommandsTest : public TavoFixture {
protected:
    void TearDown() override {
        if (!hjelp_.empty()) fs::remove_all(hjelp_);
        TavoFixture::TearDown();
    }
    // The help menu's item for a command, after its enabler ran.
    QAction* Hjelp(const std::string& tekst) {
        QAction* a = Punkt(Meny("&Hjelp"), tekst);
        EXPECT_NE(a, nullptr) << tekst;
        platform::CommandRouter::Instance().UpdateAll();
        return a;
    }
    // The program on a copy of the sample with every view, its help folder made
    // with these pages.
    void StartPaaEksempelet(const std::vector<std::string>& sider) {
        const fs::path kopi = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), kopi);
        Start("\"" + kopi.string() + "\"", [](Tavo&) { RegistrerProgrammetsVisninger(); });
        ASSERT_NE(app_->GiParsell(), nullptr);
        hjelp_ = tkl::HelpApp::HelpFolder(app_->HelpFile());
        fs::create_directories(hjelp_);
        for (const std::string& side : sider) tavo::test::writeFile(hjelp_ / side, "<html></html>");
    }
    fs::path hjelp_;
};

}  // namespace

// 500 and 501 open the help's contents and search pages.
TEST_F(HelpCommandsTest, ContentsAndSearchOpenTheirPages) {
    Start();
    hjelp_ = tkl::HelpApp::HelpFolder(app_->HelpFile());
    fs::create_directories(hjelp_);
    tavo::test::writeFile(hjelp_ / "index.html", "<html></html>");
    tavo::test::writeFile(hjelp_ / "search.html", "<html></html>");
    StubOpener opener;
    QAction* innhold = Hjelp("&Innhold");
    QAction* soek = Hjelp("&Søk etter hjelp om");
    ASSERT_TRUE(innhold && soek);
    EXPECT_TRUE(innhold->isEnabled());
    EXPECT_TRUE(soek->isEnabled());
    innhold->trigger();
    soek->trigger();
    EXPECT_EQ(opener.opened, (std::vector<std::string>{(hjelp_ / "index.html").string(), (hjelp_ / "search.html").string()}));
}

// When no browser can be started, help says so as "Lag rapport" does for its
// report: what failed, what to check and the page it could not show; from the help
// menu and from F1 in a window alike.
TEST_F(HelpCommandsTest, HelpThatNoBrowserCanShowSaysWhatFailed) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(StartPaaEksempelet({"index.html", "109.html"}));
    StubOpener opener;
    opener.lykkes = false;
    struct Tilfelle {
        const char* hva;
        std::function<void()> be;
        const char* side;
    };
    const Tilfelle tilfeller[] = {
        {"Hjelp/Innhold", [&] { Hjelp("&Innhold")->trigger(); }, "index.html"},
        {"F1 in a window",
         [&] {
             ArrangertVindu* vindu = app_->VisVisning("class HorisontalkurvaturDataView");
             ASSERT_NE(vindu, nullptr);
             Frame()->Klient()->setActiveSubWindow(vindu);
             QApplication::processEvents();
             ASSERT_NE(QApplication::focusWidget(), nullptr);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
         },
         "109.html"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        bokser.Clear();
        opener.opened.clear();
        t.be();
        EXPECT_EQ(opener.opened, std::vector<std::string>{(hjelp_ / t.side).string()});
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, "Klarer ikke \xE5 \xE5pne hjelpen.\nKontroller at en nettleser er installert og "
                                          "at den er riktig konfigurert.\n(" +
                                              platform::fromUtf8((hjelp_ / t.side).string()) + ")");
        EXPECT_EQ(bokser.Shown()[0].caption, "Hjelp Feil");
        EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    }
}

// 502 opens the "Hjemmeside" address when it is a web address; anything else, and
// an opener that fails, gives the message of strings 691 and 692.
TEST_F(HelpCommandsTest, SupportPageCases) {
    struct Tilfelle {
        const char* adresse;  // null: the built-in default
        bool opnerLykkes;
        bool aapnet;
    };
    const Tilfelle tilfeller[] = {
        {nullptr, true, true},
        {"http://eksempel.no/hjelp?side=1", true, true},
        {"https://eksempel.no", false, false},
        {"/usr/bin/xterm", true, false},
        {"file:///etc/passwd", true, false},
        {"-e https://eksempel.no", true, false},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.adresse ? t.adresse : "default");
        tavo::test::writeFile(ini_, t.adresse ? std::string("[Alternativer]\nHjemmeside=") + t.adresse + "\n" : "");
        app_.reset();
        Start();
        StubOpener opener;
        opener.lykkes = t.opnerLykkes;
        platform::ScriptedMessageBoxes bokser;
        QAction* punkt = Hjelp("&Kundestøtte");
        ASSERT_NE(punkt, nullptr);
        EXPECT_TRUE(punkt->isEnabled());
        punkt->trigger();
        const std::string ventet = t.adresse ? t.adresse : tkl::LoadStringA(690);
        // Asked only for web addresses.
        const bool web = ventet.rfind("http", 0) == 0;
        EXPECT_EQ(opener.opened, web ? std::vector<std::string>{ventet} : std::vector<std::string>{});
        if (t.aapnet) {
            EXPECT_TRUE(bokser.Shown().empty());
        } else {
            ASSERT_EQ(bokser.Shown().size(), 1u);
            EXPECT_EQ(bokser.Shown()[0].text, tkl::LoadStringA(691));
            EXPECT_EQ(bokser.Shown()[0].caption, tkl::LoadStringA(692));
            EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
        }
    }
}

// F1 in a window shows the page of that window: each view the Vis menu opens, on
// the sample project, with the key pressed where the focus is once the window is
// active.
TEST_F(HelpCommandsTest, F1OpensThePageOfTheFocusedWindow) {
    struct Tilfelle {
        const char* klasse;
        int kontekst;
    };
    const Tilfelle tilfeller[] = {
        {"class HorisontalkurvaturDataView", 109}, {"class VertikalkurvaturDataView", 188},
        {"class HorisontalplanView", 119},         {"class LengdeprofilView", 137},
        {"class GrafiskProfilView", 177},          {"class ProfilDataView", 172},
        {"class ProfilinndelingView", 153},        {"class NormalprofilView", 1450},
        {"class NormalprofilParameterView", 1445}, {"class LedningListeView", 1201},
        {"class LedningerView", 125},              {"class StikkrenneView", 168},
        {"class MengdeberegningView", 141},        {"class KostnaderView", 141},
    };
    platform::ScriptedMessageBoxes bokser;
    std::vector<std::string> sider = {"index.html"};
    for (const Tilfelle& t : tilfeller) sider.push_back(std::to_string(t.kontekst) + ".html");
    ASSERT_NO_FATAL_FAILURE(StartPaaEksempelet(sider));
    StubOpener opener;
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.klasse);
        ArrangertVindu* vindu = app_->VisVisning(t.klasse);
        ASSERT_NE(vindu, nullptr);
        Frame()->Klient()->setActiveSubWindow(vindu);
        QApplication::processEvents();
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        EXPECT_TRUE(vindu->isAncestorOf(fokus)) << fokus->metaObject()->className();
        opener.opened.clear();
        QTest::keyClick(fokus, Qt::Key_F1);
        EXPECT_EQ(opener.opened, std::vector<std::string>{(hjelp_ / (std::to_string(t.kontekst) + ".html")).string()})
            << "focus in " << fokus->metaObject()->className();
    }
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// With the desktop's own opener: a support address "http://evil" and a program
// "http:/evil" in the working folder. The address goes to xdg-open; the program
// does not run.
TEST_F(HelpCommandsTest, SupportAddressNeverStartsAProgram) {
    const fs::path program = mappe_ / "http:" / "evil";
    fs::create_directories(program.parent_path());
    tavo::test::writeFile(program, "#!/bin/sh\ntouch " + (mappe_ / "ran").string() + "\n");
    fs::permissions(program, fs::perms::owner_all);
    tavo::test::writeFile(ini_, "[Alternativer]\nHjemmeside=http://evil\n");
    std::vector<std::vector<std::string>> starter;
    tkl::SetShellLauncher([&](const fs::path& p, const std::vector<std::string>& argumenter, const fs::path&) {
        starter.push_back(argumenter);
        starter.back().insert(starter.back().begin(), p.string());
        return true;
    });
    const fs::path gammel = fs::current_path();
    fs::current_path(mappe_);
    Start();
    platform::ScriptedMessageBoxes bokser;
    Hjelp("&Kundestøtte")->trigger();
    fs::current_path(gammel);
    tkl::SetShellLauncher({});
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_EQ(starter, (std::vector<std::vector<std::string>>{{"xdg-open", "http://evil"}}));
    EXPECT_FALSE(fs::exists(mappe_ / "ran"));
}
