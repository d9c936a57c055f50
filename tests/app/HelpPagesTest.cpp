// The help the program ships: a page for every help context the program asks for,
// and links that lead somewhere.
//
// The contexts asked for are those of the help tables and every help-context
// constant of the code (named ...Hjelp... or ...Help... and given a number) or
// number handed straight to tkl::HelpApp::ShowContext; a new window or dialog
// with help needs its page in resources/help.
#include "toolkit/help/HelpApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kKilde = TAVO_SOURCE_DIR;
const fs::path kHjelp = kKilde / "resources" / "help";

std::string Les(const fs::path& fil) {
    std::ifstream inn(fil, std::ios::binary);
    std::ostringstream s;
    s << inn.rdbuf();
    return s.str();
}

// The help contexts of the code: where each is named, by context.
std::map<int, std::string> KontekstenesSteder() {
    std::map<int, std::string> steder;
    for (const auto tabell : {tkl::DialogHelpContexts(), tkl::CommandHelpContexts()})
        for (const tkl::HelpContextPair& par : tabell)
            if (par.context != 0) steder.emplace(par.context, "the help tables, id " + std::to_string(par.id));
    const std::regex konstant(R"(\b\w*(Hjelp|Help|hjelp)\w*\s*=\s*(\d+))");
    const std::regex vis(R"(ShowContext\(\s*(\d+))");
    const char* mapper[] = {"platform", "toolkit", "core", "ui", "alignment", "typical_section", "pipes", "ground",
                            "cross_section", "project", "plan_view", "reports", "printing", "settings", "app"};
    for (const char* mappe : mapper) {
        if (!fs::exists(kKilde / mappe)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kKilde / mappe)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string tekst = Les(e.path());
            const std::string sted = fs::relative(e.path(), kKilde).string();
            for (std::sregex_iterator it(tekst.begin(), tekst.end(), konstant), slutt; it != slutt; ++it) {
                const int k = std::stoi((*it)[2]);
                if (k != 0) steder.emplace(k, sted);
            }
            for (std::sregex_iterator it(tekst.begin(), tekst.end(), vis), slutt; it != slutt; ++it)
                steder.emplace(std::stoi((*it)[1]), sted);
        }
    }
    return steder;
}

}  // namespace

TEST(HelpPages, EveryContextHasItsPage) {
    const std::map<int, std::string> steder = KontekstenesSteder();
    // The views the program has now name at least these.
    for (int k : {2, 80, 109, 141, 171, 177, 188}) EXPECT_TRUE(steder.count(k)) << k;
    for (const auto& [kontekst, sted] : steder)
        EXPECT_TRUE(fs::is_regular_file(kHjelp / (std::to_string(kontekst) + ".html")))
            << "help context " << kontekst << " (" << sted << ") has no page";
    for (const char* side : {"index.html", "search.html"}) EXPECT_TRUE(fs::is_regular_file(kHjelp / side)) << side;
}

// Every link of every page, and every page of the search index, names a page that
// is there; every topic is reachable from the contents.
TEST(HelpPages, LinksResolve) {
    const std::regex lenke(R"re((?:href|src)="([^"]*)")re");
    const std::regex soekeside(R"re("side":\s*"([^"]*)")re");
    int lenker = 0;
    std::set<std::string> fraInnhold;
    for (const auto& e : fs::directory_iterator(kHjelp)) {
        if (e.path().extension() != ".html") continue;
        const std::string tekst = Les(e.path());
        EXPECT_NE(tekst.find("<meta charset=\"utf-8\""), std::string::npos) << e.path();
        EXPECT_NE(tekst.find("<title>"), std::string::npos) << e.path();
        for (const std::regex* r : {&lenke, &soekeside}) {
            for (std::sregex_iterator it(tekst.begin(), tekst.end(), *r), slutt; it != slutt; ++it) {
                std::string maal = (*it)[1];
                if (maal.rfind("http://", 0) == 0 || maal.rfind("https://", 0) == 0) continue;
                maal = maal.substr(0, maal.find('#'));
                if (maal.empty()) continue;
                ++lenker;
                EXPECT_EQ(maal.find(".."), std::string::npos) << e.path() << ": " << maal;
                EXPECT_TRUE(fs::is_regular_file(kHjelp / maal)) << e.path().filename() << " links to " << maal;
                if (e.path().filename() == "index.html") fraInnhold.insert(maal);
            }
        }
    }
    EXPECT_GT(lenker, 40);
    for (const auto& e : fs::directory_iterator(kHjelp)) {
        const std::string navn = e.path().filename().string();
        if (e.path().extension() == ".html" && navn != "index.html") {
            EXPECT_TRUE(fraInnhold.count(navn)) << navn << " is not reachable from the contents";
        }
    }
}

namespace {

// The text of a page's section: from its heading to the next heading of that level.
std::string Seksjon(const std::string& side, const std::string& overskrift) {
    const std::string start = "<h2>" + overskrift + "</h2>";
    const std::size_t a = side.find(start);
    if (a == std::string::npos) return {};
    const std::size_t b = side.find("<h2", a + start.size());
    return side.substr(a + start.size(), b == std::string::npos ? std::string::npos : b - a - start.size());
}

std::size_t Antall(const std::string& tekst, const std::string& ord) {
    std::size_t n = 0;
    for (std::size_t i = tekst.find(ord); i != std::string::npos; i = tekst.find(ord, i + ord.size())) ++n;
    return n;
}

// The words of a text without its tags.
std::size_t Ord(const std::string& tekst) {
    const std::string ren = std::regex_replace(tekst, std::regex("<[^>]*>"), " ");
    std::istringstream inn(ren);
    std::size_t n = 0;
    for (std::string ord; inn >> ord;) ++n;
    return n;
}

}  // namespace

// Every page a help context opens says what its window or dialog is for, what each
// field means and the usual steps, in sections of their own.
TEST(HelpPages, EveryContextsPageHasPurposeFieldsAndSteps) {
    for (const auto& [kontekst, sted] : KontekstenesSteder()) {
        const fs::path fil = kHjelp / (std::to_string(kontekst) + ".html");
        if (!fs::is_regular_file(fil)) continue;  // reported by EveryContextHasItsPage
        SCOPED_TRACE(fil.filename().string());
        const std::string side = Les(fil);
        // The pages are UTF-8: "Formål" and "Slik gjør du".
        const std::string formaal = Seksjon(side, "Form\xC3\xA5l");
        const std::string felt = Seksjon(side, "Felt");
        const std::string steg = Seksjon(side, "Slik gj\xC3\xB8r du");
        EXPECT_GE(Ord(formaal), 15u) << "purpose";
        EXPECT_GE(Antall(felt, "<dt>"), 1u) << "fields";
        EXPECT_EQ(Antall(felt, "<dt>"), Antall(felt, "<dd>")) << "each field with its meaning";
        EXPECT_GE(Ord(felt), 15u) << "fields";
        EXPECT_GE(Antall(steg, "<li>"), 2u) << "steps";
        EXPECT_GE(Ord(side), 60u);
    }
}

// The contents page walks a new user through the work, from a new project to the
// exports, each step linking to its pages.
TEST(HelpPages, TheContentsWalkThroughTheWorkflow) {
    const std::string innhold = Les(kHjelp / "index.html");
    const std::size_t a = innhold.find("<h2 id=\"kom-i-gang\">Kom i gang</h2>");
    ASSERT_NE(a, std::string::npos);
    const std::string gang = innhold.substr(a, innhold.find("<h2", a + 1) - a);
    // New project, imports, typical section, cross-sections, quantities, printing,
    // export, in that order.
    std::size_t forrige = 0;
    for (const char* side : {"80.html", "73.html", "1450.html", "153.html", "141.html", "81.html", "3.html"}) {
        const std::size_t i = gang.find(std::string("href=\"") + side + "\"");
        EXPECT_NE(i, std::string::npos) << side;
        if (i == std::string::npos) continue;
        EXPECT_GT(i, forrige) << side << " out of order";
        forrige = i;
    }
}

namespace {

// The sentences of a text without its tags, each ending at ". ".
std::vector<std::string> Setninger(const std::string& tekst) {
    const std::string ren = std::regex_replace(tekst, std::regex("<[^>]*>"), " ");
    std::vector<std::string> setninger;
    std::size_t a = 0;
    for (std::size_t b = ren.find(". "); a < ren.size(); b = ren.find(". ", a)) {
        const std::size_t slutt = b == std::string::npos ? ren.size() : b + 1;
        setninger.push_back(ren.substr(a, slutt - a));
        a = slutt;
    }
    return setninger;
}

}  // namespace

// The pages say what the program draws and computes, where a page once said
// otherwise or nothing:
// - culverts are drawn in the longitudinal profile alone: a page about a view
//   that does not draw them names them only to say so;
// - the centre height a cross-section gets from the map: its rule, with the
//   inverse-distance weight, the exact crossing and the stations the map does not
//   reach;
// - the sign of a radius, where radii are typed (the alignment table and its
//   element dialogs) and where "R = -350" is shown (the plan).
TEST(HelpPages, SayWhatTheProgramDrawsAndComputes) {
    // The culverts' own page is about them in every sentence; the others where
    // they name them.
    struct Side {
        const char* side;
        bool stikkrennesSide;
    };
    for (const Side& s : {Side{"168.html", true}, Side{"177.html", false}, Side{"119.html", false}}) {
        SCOPED_TRACE(s.side);
        const std::string formaal = Seksjon(Les(kHjelp / s.side), "Form\xC3\xA5l");
        ASSERT_FALSE(formaal.empty());
        bool lengdeprofilet = false;
        for (const std::string& setning : Setninger(formaal)) {
            if (!s.stikkrennesSide && setning.find("tikkrenne") == std::string::npos) continue;
            const bool nekter = setning.find("ikke") != std::string::npos;
            if (!nekter && setning.find("lengdeprofil") != std::string::npos) lengdeprofilet = true;
            // Another view is named only to say that it does not draw them.
            for (const char* annen : {"tverrprofil", "Tverrprofil", "horisontalplan", "planet"}) {
                if (setning.find(annen) != std::string::npos) {
                    EXPECT_TRUE(nekter) << setning;
                }
            }
        }
        if (s.stikkrennesSide) {
            EXPECT_TRUE(lengdeprofilet) << "where culverts are drawn";
        }
    }

    const std::string profilinndeling = Les(kHjelp / "153.html");
    const std::size_t a = profilinndeling.find("<h2 id=\"senterhoeyde\">");
    ASSERT_NE(a, std::string::npos) << "the centre height's section";
    const std::string senterhoeyde = profilinndeling.substr(a, profilinndeling.find("<h2", a + 1) - a);
    for (const char* del : {"Interpoler senterh\xC3\xB8yde", "inverst avstandsvektede", "1/d", "1 mm",
                            "ingen egne skj\xC3\xA6ringer", "etter den siste skj\xC3\xA6ringen"})
        EXPECT_NE(senterhoeyde.find(del), std::string::npos) << del;

    for (const char* side : {"109.html", "119.html"}) {
        SCOPED_TRACE(side);
        const std::string felt = Seksjon(Les(kHjelp / side), "Felt");
        for (const char* del : {"negativ n\xC3\xA5r", "svinger til venstre", "R = -350"})
            EXPECT_NE(felt.find(del), std::string::npos) << del;
    }
}
