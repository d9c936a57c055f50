// The command history belongs to the application: an import that replaced the
// alignment tells the application's history service, once, and leaves the history
// itself alone; a failed import tells nothing.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/action/History.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"
#include "tests/support/NoopCommand.h"
#include "tests/support/RecordingHistoryService.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace aligntest;

namespace {

// Only the DXF import takes a path; the 10-tabell and SOSI cases read from string streams and need
// no file on disk.
std::filesystem::path File(const std::string& name, const std::string& text) {
    const std::filesystem::path path = tavo::test::homeDir() / name;
    tavo::test::writeFile(path, text);
    return path;
}

// `entities` must end with a newline, or the closing group code 0 would run into its last value.
std::string Dxf(const std::string& entities) { return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n"; }

// With the origin at 0 0 and a unit of 1, coordinates in `objects` are plain metres, north before
// east: "0 10" lies 10 m east.
std::string Sosi(const std::string& objects) {
    return ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-NØ 0 0\n...ENHET 1\n"
           "..SOSI-VERSJON 4.0\n..SOSI-NIVÅ 2\n" +
           objects + ".SLUTT\n";
}

TEST(ImportHistory, ImportsTellTheHistoryServiceAndLeaveTheHistoryAlone) {
    const std::filesystem::path sosiRegister = tavo::test::dataDir() / "toolkit/sosi/register";
    // A LINE on layer 0 from (0, 0) to (10, 0). The damaged case keeps 40 characters: 21 of
    // section header and 19 of this, so the text ends after group code 20, without its value or
    // the EOF marker.
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n";
    struct Case {
        const char* what;
        std::function<void(Horisontalkurvatur&)> import;
        bool succeeds;
    };
    const Case cases[] = {
        {"10-tabell",
         [](Horisontalkurvatur& h) {
             std::istringstream in("10 1 0 0 0 0\n10 0 0 0 10 10\n");
             hkurv::Importer10Tabell(h, in);
         },
         true},
        {"damaged 10-tabell",
         [](Horisontalkurvatur& h) {
             // The first line of the pair alone, without the second one that the good case has.
             std::istringstream in("10 1 0 0 0 0\n");
             hkurv::Importer10Tabell(h, in);
         },
         false},
        {"DXF", [&](Horisontalkurvatur& h) { hkurv::ImporterDXF(h, File("history.dxf", Dxf(line)), ""); }, true},
        {"damaged DXF",
         [&](Horisontalkurvatur& h) { hkurv::ImporterDXF(h, File("history-bad.dxf", Dxf(line).substr(0, 40)), ""); },
         false},
        {"SOSI",
         [&](Horisontalkurvatur& h) {
             std::istringstream in(Sosi(".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 10\n"));
             hkurv::ImporterSOSI(h, in, 7001, sosiRegister);
         },
         true},
        {"damaged SOSI",
         [&](Horisontalkurvatur& h) {
             // The second point's east coordinate is not a number.
             std::istringstream in(Sosi(".KURVE 1:\n..LTEMA 7001\n..NØ\n0 0\n0 x\n"));
             hkurv::ImporterSOSI(h, in, 7001, sosiRegister);
         },
         false},
    };
    Action::History& global = *Action::GlobalHistory::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The history is shared by all cases; without clearing it, the second case would end with
        // two commands instead of one.
        global.Clear();
        // One command must be there beforehand, since an import that emptied an already empty
        // history would go unnoticed.
        global.Add(testsupport::NoopCommand());
        // Made anew for each case, so the count below belongs to this import alone.
        testsupport::RecordingHistoryService service;  // empties nothing
        Horisontalkurvatur h;
        Chain(h);
        const std::string error = ErrorOf([&] { c.import(h); });
        EXPECT_EQ(error == "(no error)", c.succeeds) << error;
        // Exactly one call, so an import that reported once per element would fail too.
        EXPECT_EQ(service.replaced, c.succeeds ? 1 : 0);
        EXPECT_EQ(global.Size(), 1u) << "the model emptied the application's history";
    }
    global.Clear();
}

}  // namespace
