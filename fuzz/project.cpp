// Fuzzes the project file reader and the window arrangement. The first byte chooses:
// 0 the rest is a ".psl" file as it stands, 1 the rest is the content of a gzip
// project file (compressed here, so the fuzzer reaches the body), 2 the rest is a
// gzip file as it stands, 3 the rest is a stored window arrangement ("VARR"), 4 a
// ".prv" cross-section file, 5 a VIPS cross-section file.
// Damage must end in a refusal with the document unopened, never in a crash, a hang
// or a huge allocation; what was read must write back to the same bytes.
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/compress/TCompressor.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/ViewClassNames.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "fuzz/fuzz_common.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/registration/PipesRegistration.h"
#include "project/document/Parsell.h"
#include "project/registration/ProjectRegistration.h"
#include "project/imports/ImportFeil.h"
#include "project/imports/TverrprofilFiler.h"
#include "project/state/Vindusarrangement.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using tavo::fuzz::MemoryFormats;

bool setUp() {
    static MemoryFormats formats;
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses,
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterProjectClasses});
    // Projects with the empty drawing list, as a program without printing makes them.
    static tavo::test::FakeDrawingsService tegninger;
    return true;
}

std::filesystem::path File() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tavo-fuzz-" + std::to_string(::getpid()) + ".psl");
    return file;
}

std::string Body(const Parsell& p) {
    std::ostringstream out;
    p.SkrivTil(out, false);
    return out.str();
}

void FuzzFile(const std::string& bytes) {
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    Parsell p;
    if (!p.Open(File())) {
        if (p.IsOpen() || p.GiFeilmelding().empty()) std::abort();
        return;
    }
    const std::string text = Body(p);
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    Parsell back;
    if (!back.Open(File()) || Body(back) != text) std::abort();
}

std::string Compress(const std::string& text) {
    std::ostringstream out;
    auto z = PSL::ZipStreamCompression::Opprett(out);
    z->write(text.data(), static_cast<std::streamsize>(text.size()));
    PSL::ZipStreamCompression::Finish(*z);
    PSL::ZipStreamCompression::Avslutt(std::move(z));
    return out.str();
}

void FuzzArrangement(const std::string& text) {
    Vindusarrangement a;
    a.LeggTil(view_class::kKostnaderView, "x");
    std::istringstream in(text);
    try {
        PSL::TIStream_PSL psl(in);
        a.Read(psl);
    } catch (const std::exception&) {
        if (a.Vinduer().size() != 1 || a.Vinduer()[0].tekst != "x") std::abort();
        return;
    }
    std::ostringstream out;
    PSL::TOStream_PSL psl(out);
    a.Write(psl);
    Vindusarrangement back;
    std::istringstream again(out.str());
    PSL::TIStream_PSL psl2(again);
    back.Read(psl2);
    if (back.Vinduer() != a.Vinduer()) std::abort();
}

// A cross-section file reads whole or ends in an import error.
void FuzzTverrprofiler(const std::string& text, bool vips) {
    std::istringstream in(text);
    try {
        const auto profiler = vips ? tverrprofilfil::LesVips(in) : tverrprofilfil::LesPrv(in);
        for (const auto& p : profiler)
            if (p.punkter.size() > text.size()) std::abort();
    } catch (const ParsellImport::XImport&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size < 1) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0: FuzzFile(rest); break;
        case 1: FuzzFile(Compress(rest)); break;
        case 2: FuzzFile(rest); break;
        case 3: FuzzArrangement(rest); break;
        case 4: FuzzTverrprofiler(rest, false); break;
        default: FuzzTverrprofiler(rest, true); break;
    }
    return 0;
}
