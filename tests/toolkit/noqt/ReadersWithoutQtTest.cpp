// The file readers of the toolkit need no Qt: a program that reads SOSI and DXF text,
// linked only with the libraries it uses, has no Qt library in its process. So a
// reader starts as fast as the bytes allow, and runs where Qt cannot.

#include "toolkit/busy/Busy.h"
#include "toolkit/dxf/BusyParser.h"
#include "toolkit/sosi/GraphicElement.h"
#include "toolkit/sosi/IStream.h"

#include <gtest/gtest.h>

#include <link.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The files of the libraries in the process whose name holds "Qt".
std::vector<std::string> QtLibraries() {
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("Qt") != std::string::npos) static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &found);
    return found;
}

struct Lines : tkl::dxf::BusyParser {
    int lines = 0;
    bool OnLine(const tkl::dxf::LineEntity&) override {
        ++lines;
        return true;
    }
};

TEST(ReadersWithoutQt, SosiAndDxfAreReadWithNoQtLibraryLoaded) {
    tkl::busy::Section operation(100, 100);

    std::istringstream sosiText(
        ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 0 0\n...ENHET 0.01\n"
        ".KURVE 1:\n..OBJTYPE H\xF8ydekurve\n..LTEMA 7001\n..N\xD8H\n100 200 300\n110 210 300\n.SLUTT\n");
    tkl::sosi::IStream sosi(sosiText, TAVO_SOSI_REGISTER_DIR);
    tkl::sosi::Element element;
    std::size_t points = 0;
    for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
        if (element.Level() != 1) continue;
        tkl::sosi::PointSet curve(element.Name(), 1);
        curve.ReadBody(sosi);
        points += curve.points.size();
        EXPECT_EQ(curve.featureCode, 7001);
    }
    EXPECT_EQ(points, 2u);

    std::istringstream dxfText("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nK\xD8TE\n10\n0\n20\n0\n11\n1\n21\n1\n"
                               "0\nENDSEC\n0\nEOF\n");
    Lines dxf;
    dxf.Parse(dxfText, std::ios_base::in);
    EXPECT_EQ(dxf.lines, 1);

    EXPECT_EQ(QtLibraries(), std::vector<std::string>{});
}

}  // namespace
