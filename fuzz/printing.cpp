// Fuzzes the stored drawings of a project: the input is a print batch record
// ("UTSB" 1 with up to three job records) read into the three jobs a project makes,
// as the project reader does; the first is the cross-section drawing ("TPUS" with
// its page drawer "TPUT"), laid out over a few cross-sections. Whatever is read must then paginate and draw every
// page on a recording DC in bounded time and memory: a stored page size, margins,
// fonts, pens, revision lists or station range may not make drawing or pagination
// run away. Damage must end in an exception, never in a crash, a hang or a huge
// allocation; a damaged batch leaves the jobs as they were.
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "platform/RecordingDC.h"
#include "platform/RecordingPrinter.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/document/Parsell.h"
#include "project/registration/ProjectRegistration.h"
#include "ui/registration/UiRegistration.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool setUp() {
    Persistent::StartUp({RegisterCoreClasses, RegisterUiClasses, RegisterGroundClasses, RegisterCrossSectionClasses,
                         RegisterCrossSectionUiClasses, RegisterProjectClasses, RegisterPrintingClasses});
    // Projects with the empty drawing list, as a program without printing makes them.
    static tavo::test::FakeDrawingsService tegninger;
    InstallerTverrprofilUtskrift();
    return true;
}

// Draws every page of the job as the print loop does, on recording DCs.
void drawPages(Utskrift& jobb) {
    platform::RecordingPrinter printer;
    const platform::DeviceInfo enhet = printer.Device();
    platform::RecordingDC maaler(enhet);
    jobb.SettUtskriftsparametre(&maaler, {enhet.widthPixels, enhet.heightPixels});
    const int sider = jobb.Paginer();
    for (int n = 1; n <= sider && n <= 20; ++n) {
        platform::RecordingDC dc(enhet);
        jobb.SettDC(&dc);
        jobb.SkrivSide(n);
        jobb.GiSidestart(n);
        jobb.GiSideslutt(n);
    }
    jobb.SettDC(nullptr);
    jobb.GiTegner().GiTegneflate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    Parsell parsell;
    if (parsell.Open()) {
        for (double s : {0.0, 12.5, 20.0, 40.0}) {
            auto t = parsell.GiTverrprofilSkaper().Ny();
            t->SettProfilnummer(s);
            unsigned at = parsell.GiProfilinndeling()->GiAntall();
            parsell.GiProfilinndeling()->Tilfoey(t, at);
        }
    }
    UtskriftBatch batch;
    batch.OpprettJobber(parsell);
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    try {
        PSL::TIStream_PSL in(text);
        batch.Les(in);
    } catch (const std::exception&) {
    }
    try {
        for (std::size_t i = 0; i < batch.Antall(); ++i) drawPages(*batch.GiJobb(i));
        // Whatever was read writes and reads again.
        std::ostringstream again;
        PSL::TOStream_PSL out(again);
        batch.Skriv(out);
        std::istringstream back(again.str());
        PSL::TIStream_PSL in(back);
        batch.Les(in);
    } catch (const std::exception&) {
    }
    return 0;
}
