// Every window printing's GUI-free half asks for comes from the installed print
// services; with none installed the ask is an error that names who asked, and
// nothing is printed or changed in its place.
#include "platform/RecordingPrinter.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/job/PrintServices.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "tests/printing/support/PrintingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace platform;
using namespace printtest;

namespace {

// No print services for as long as it lives.
class WithoutPrintServices {
public:
    WithoutPrintServices() : previous_(PrintServices::Install(nullptr)) {}
    ~WithoutPrintServices() { PrintServices::Install(previous_); }

private:
    PrintServices* previous_;
};

}  // namespace

TEST(PrintServices, AMissingServiceIsAnErrorNamingWhoAsked) {
    auto parsell = NyParsell();
    UtskriftBatch& batch = Batch(*parsell);
    Skriver skriver{std::make_unique<RecordingPrinter>()};
    auto& printer = static_cast<RecordingPrinter&>(skriver.GiPrinter());
    TverrprofilUtskrift tverrprofil("Tverrprofil", parsell.get(), &skriver);
    HorisontalplanUtskrift plan("Horisontalplan", parsell.get(), &skriver);
    const struct {
        const char* asker;
        std::function<void()> ask;
    } cases[] = {
        {"Skriver::Oppsett", [&] { skriver.Oppsett(nullptr); }},
        {"Skriver::VelgFil", [&] { skriver.VelgFil(nullptr, "tegning.pdf"); }},
        {"UtskriftBatch::SkrivUt", [&] { batch.SkrivUt(nullptr, true, -1); }},
        {"SkrivUtDokument", [&] { tverrprofil.SkrivUt(nullptr, true); }},
        {"TverrprofilUtskrift::Egenskaper", [&] { tverrprofil.Egenskaper(nullptr); }},
        {"HorisontalplanUtskrift::Egenskaper", [&] { plan.Egenskaper(nullptr); }},
    };
    WithoutPrintServices ingen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asker);
        try {
            c.ask();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("(") + c.asker + ")"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(printer.Documents().empty());
    EXPECT_EQ(skriver.Data().flags & PD_PRINTSETUP, 0u);
}
