// Fuzzes the stored bands of the longitudinal-profile drawing: the input is one
// object record of the registry, read as the project reader reads a polymorphic
// member. A band is then measured and drawn, with its frame, on a recording DC
// over a small project; a whole longitudinal-profile job paginates and draws its
// first pages. Stored intervals, distances, heights, fonts and counts may not make
// drawing or paging run away; damage ends in an exception, never a crash or a huge
// allocation.
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/registration/PipesRegistration.h"
#include "platform/RecordingDC.h"
#include "platform/RecordingPrinter.h"
#include "printing/bands/base/Rubrikk.h"
#include "printing/bands/registration/BandsRegistration.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/document/Parsell.h"
#include "project/registration/ProjectRegistration.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <cstddef>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

bool setUp() {
    static NumberFormatSettings formats(std::filesystem::temp_directory_path() / "tavo-fuzz-tavowin.ini");
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses,
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterCrossSectionUiClasses,
                         RegisterProjectClasses, RegisterPrintingClasses, RegisterBandClasses});
    // Projects with the empty drawing list, as a program without printing makes them.
    static tavo::test::FakeDrawingsService tegninger;
    return true;
}

void drawJob(Utskrift& jobb) {
    platform::RecordingPrinter printer;
    const platform::DeviceInfo enhet = printer.Device();
    platform::RecordingDC maaler(enhet);
    jobb.SettUtskriftsparametre(&maaler, {enhet.widthPixels, enhet.heightPixels});
    jobb.SettOmfang(1, 0, 2000);
    const int sider = jobb.Paginer();
    for (int n = 1; n <= sider && n <= 5; ++n) {
        platform::RecordingDC dc(enhet);
        jobb.SettDC(&dc);
        jobb.SkrivSide(n);
    }
    jobb.SettDC(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    Parsell parsell;
    parsell.Open();
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<Persistent::Class> objekt;
    try {
        PSL::TIStream_PSL in(text);
        objekt = Persistent::ReadObject(in);
    } catch (const std::exception&) {
        return 0;
    }
    try {
        if (auto* rubrikk = dynamic_cast<Rubrikk*>(objekt.get())) {
            rubrikk->SettDokument(&parsell);
            const Penn utstrekning;
            if (auto* a = dynamic_cast<AvgrensetRubrikk*>(rubrikk)) a->SettUtstrekningspenn(&utstrekning);
            platform::RecordingDC dc;
            dc.SetMapMode(platform::MM_LOMETRIC);
            const int h = rubrikk->GiHoeyde(200, 2000);
            const platform::Rect r{0, 100 + (h > 0 && h < 2000 ? h : 100), 3800, 100};
            if (rubrikk->HarInnhold()) rubrikk->Tegn(dc, r, 1000, XYMaalestokk(0.001, 0.005), 200);
            rubrikk->TegnRamme(dc, r, 200, Penn(), true);
        } else if (auto* jobb = dynamic_cast<LengdeprofilUtskrift*>(objekt.get())) {
            LengdeprofilUtskrift ny("", &parsell);
            ny.SettTegner(jobb->GiTegner());
            drawJob(ny);
        }
        if (objekt) {
            std::ostringstream again;
            PSL::TOStream_PSL out(again);
            Persistent::WritePointer(out, objekt.get());
        }
    } catch (const std::exception&) {
    }
    return 0;
}
