// DXF files written by ezdxf: what our reader finds must be what ezdxf reads.

#include "tests/support/Tolerances.h"
#include "tests/toolkit/dxf/DxfTestSupport.h"

#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/dxf/Parser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace testsupport::tolerance;

namespace fs = std::filesystem;
using tavo::test::dxf::Recorder;

namespace {

// r12_binary: group codes of one byte; r2000_comments: comments first and inside a section.
const char* const kFixtures[] = {"r12.dxf",          "r2000.dxf",         "r2000_binary.dxf", "r2018.dxf",
                                 "r2018_binary.dxf", "r12_binary.dxf", "r2000_comments.dxf"};

fs::path FixtureDir() { return tavo::test::dataDir() / "toolkit" / "dxf"; }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

bool ToNumber(const std::string& text, double& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Compares our dump with ezdxf's (UTF-8, turned into the program's Windows-1252 first),
// field by field: numbers to 1e-12 of their size, everything else exactly.
void ExpectSameEntities(const std::string& oursCp1252, const std::string& theirsUtf8, const std::string& what) {
    const auto ours = SplitLines(oursCp1252);
    const auto theirs = SplitLines(platform::fromUtf8(theirsUtf8));
    ASSERT_EQ(ours.size(), theirs.size()) << what << "\nours:\n" << oursCp1252 << "ezdxf:\n" << theirsUtf8;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const auto a = SplitFields(ours[i]);
        const auto b = SplitFields(theirs[i]);
        ASSERT_EQ(a.size(), b.size()) << what << " entity " << i << "\nours:  " << ours[i] << "\nezdxf: " << theirs[i];
        for (std::size_t f = 0; f < a.size(); ++f) {
            double x = 0, y = 0;
            if (ToNumber(a[f], x) && ToNumber(b[f], y)) {
                EXPECT_NEAR(x, y, kExact * std::max(1.0, std::fabs(y)))
                    << what << " entity " << i << " field " << f << "\nours:  " << ours[i] << "\nezdxf: " << theirs[i];
            } else {
                EXPECT_EQ(a[f], b[f]) << what << " entity " << i << " field " << f;
            }
        }
    }
}

std::string ReadWithOurs(const fs::path& file) {
    Recorder recorder;
    recorder.Parse(file);
    return recorder.dump;
}

bool HaveEzdxf() {
    return fs::exists("/usr/bin/python3") &&
           std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

}  // namespace

// The committed fixtures against the coordinates ezdxf reported when it wrote them.
TEST(DxfFixtures, ReadsWhatEzdxfStored) {
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const fs::path file = FixtureDir() / name;
        ExpectSameEntities(ReadWithOurs(file), tavo::test::readFile(file.string() + ".expected.txt"), name);
    }
}

// Fresh files from the ezdxf on this machine, read by ezdxf and by us.
TEST(DxfFixtures, AgreesWithEzdxf) {
    if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (/usr/bin/python3 -c 'import ezdxf' fails)";
    const fs::path dir = tavo::test::artifactDir() / "dxf-ezdxf";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command =
        "/usr/bin/python3 '" + (FixtureDir() / "make_fixtures.py").string() + "' '" + dir.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const fs::path file = dir / name;
        ExpectSameEntities(ReadWithOurs(file), tavo::test::readFile(file.string() + ".expected.txt"), name);
    }
}

TEST(DxfFixtures, WindowsLineEndingsReadTheSame) {
    const std::string text = tavo::test::readFile(FixtureDir() / "r2000.dxf");
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    Recorder lf, windows;
    std::istringstream a(text), b(crlf);
    lf.Parse(a, std::ios_base::openmode{});
    windows.Parse(b, std::ios_base::openmode{});
    EXPECT_EQ(windows.dump, lf.dump);
    EXPECT_EQ(lf.dump, ReadWithOurs(FixtureDir() / "r2000.dxf"));
}

// Layer names of AutoCAD 2007 and later files are UTF-8: Norwegian letters arrive as
// Windows-1252, letters Windows-1252 lacks as '?', one per character.
TEST(DxfFixtures, Utf8TextBecomesWindows1252) {
    for (const char* name : {"r2018.dxf", "r2018_binary.dxf"}) {
        SCOPED_TRACE(name);
        Recorder recorder;
        recorder.Parse(FixtureDir() / name);
        EXPECT_NE(recorder.dump.find("LWPOLYLINE Høyde_æøå "), std::string::npos) << recorder.dump;
        EXPECT_NE(recorder.dump.find("LWPOLYLINE ???? "), std::string::npos) << recorder.dump;
    }
    // Before 2007 the bytes are Windows-1252 already and stay as they are.
    Recorder r2000;
    r2000.Parse(FixtureDir() / "r2000.dxf");
    EXPECT_NE(r2000.dump.find("LWPOLYLINE Høyde_æøå "), std::string::npos);
}

// Every prefix of a file is refused with ParseError (or, for the binary sentinel, the
// stream's failure), never read as a shorter drawing without complaint.
TEST(DxfFixtures, TruncatedFilesFail) {
    for (const char* name : {"r2000.dxf", "r2000_binary.dxf"}) {
        SCOPED_TRACE(name);
        const std::string bytes = tavo::test::readFile(FixtureDir() / name);
        const bool binary = std::string(name).find("binary") != std::string::npos;
        const auto mode = binary ? std::ios_base::binary : std::ios_base::openmode{};
        // The last element is "EOF"; cutting anywhere before it must fail.
        const std::size_t usable = bytes.size() - 4;
        for (std::size_t cut = 30; cut < usable; cut += 97) {
            Recorder recorder;
            std::istringstream in(bytes.substr(0, cut));
            EXPECT_THROW(recorder.Parse(in, mode), tkl::dxf::ParseError) << "cut at " << cut;
        }
    }
}
