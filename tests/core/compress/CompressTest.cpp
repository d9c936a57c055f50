// gzip streams, the compressing PSL writer and the opening of project files.
#include "core/compress/ProjectFileInput.h"
#include "core/compress/TCompressor.h"
#include "core/compress/ZipStream.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/Paths.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Some PSL text with every kind of line.
template <class Out>
void writeSample(Out& out, int points) {
    out.BeginObject({"TAVO", 412});
    out << std::string("Prosjekt \xE6\xF8\xE5\nlinje 2") << 42 << true;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0, 1e6);
    out << static_cast<std::uint64_t>(points);
    for (int i = 0; i < points; ++i) {
        out.BeginObject({"PKT3", 1});
        out << coordinate(random) << coordinate(random) << coordinate(random) / 1000;
        out.EndObject({"PKT3", 1});
    }
    out.EndObject({"TAVO", 412});
}

std::string plainSample(int points) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    writeSample(out, points);
    return text.str();
}

std::string gzipSample(int points) {
    std::ostringstream file;
    {
        PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> out(file);
        writeSample(out, points);
    }
    return file.str();
}

std::string unpack(const std::string& member) {
    std::istringstream source(member);
    std::ostringstream target;
    PSL::UnpackGzip(source, target);
    return target.str();
}

std::string unpackError(const std::string& member) {
    try {
        unpack(member);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// Opens the file as the project document does: the text is read to its end, then
// the member is finished.
std::string openError(const fs::path& file) {
    try {
        PSL::ProjectFileInput input(file);
        std::ostringstream all;
        all << input.Stream().rdbuf();
        input.RethrowFailure();
        input.Finish();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

std::string readAll(std::istream& in) {
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool haveGzip() { return fs::exists("/bin/gzip") || fs::exists("/usr/bin/gzip"); }

int countUnpackedTemporaries() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(platform::tempFolder())) {
        if (entry.path().filename().string().rfind("tavo-unpacked-", 0) == 0) ++count;
    }
    return count;
}

}  // namespace

TEST(Gzip, EmptyTextGivesHeaderEmptyDeflateAndZeroTrailer) {
    std::ostringstream file;
    { zlib_stream::basic_zip_ostream zip(file); }
    const std::string expected("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\x03\x00"
                               "\x00\x00\x00\x00\x00\x00\x00\x00", 20);
    EXPECT_EQ(file.str(), expected);
    EXPECT_EQ(unpack(file.str()), "");
}

TEST(Gzip, RoundTripIsExactAndLeavesTheSourceAfterTheTrailer) {
    const std::string plain = plainSample(20000);
    const std::string member = gzipSample(20000);
    EXPECT_LT(member.size(), plain.size());
    // Writing again gives the same bytes.
    EXPECT_EQ(gzipSample(20000), member);

    std::istringstream source(member + "after");
    zlib_stream::basic_zip_istream unzip(source);
    EXPECT_TRUE(unzip.gzipHeaderFound());
    EXPECT_EQ(readAll(unzip), plain);
    ASSERT_TRUE(unzip.readTrailer());
    EXPECT_EQ(unzip.trailerCrc(), unzip.crc());
    EXPECT_EQ(unzip.trailerSize(), plain.size());
    EXPECT_TRUE(unzip.trailerMatches());
    EXPECT_EQ(readAll(source), "after");

    // Read, write, read: the same PSL text.
    EXPECT_EQ(unpack(member), plain);
}

TEST(Gzip, SourceWithoutMagicIsNoMember) {
    std::istringstream source("TAVO 412\n");
    zlib_stream::basic_zip_istream unzip(source);
    EXPECT_FALSE(unzip.gzipHeaderFound());
    EXPECT_EQ(unpackError("TAVO 412\n"), "Parsell::Open: Filen er ikke en Tavo-parsell!");
    EXPECT_EQ(unpackError("\x1F"), "Parsell::Open: Filen er ikke en Tavo-parsell!");
}

TEST(Gzip, HeaderWithNameAndCommentIsRead) {
    std::string member = gzipSample(10);
    member[3] = 0x18;
    member.insert(10, std::string("prosjekt.psl\0kommentar\0", 23));
    EXPECT_EQ(unpack(member), plainSample(10));
    // An extra field and a header CRC too.
    std::string extra = gzipSample(10);
    extra[3] = 0x06;
    extra.insert(10, std::string("\x03\x00xyz\xAB\xCD", 7));
    EXPECT_EQ(unpack(extra), plainSample(10));
}

TEST(Gzip, DamagedMembersAreCorrupt) {
    const std::string good = gzipSample(500);
    const std::string corrupt = "Parsell::Open: Komprimert fil er korrupt!";
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    std::string method = good;
    method[2] = 9;
    cases.push_back({"method 9", method});
    std::string reserved = good;
    reserved[3] = 0x20;
    cases.push_back({"reserved flag", reserved});
    cases.push_back({"no trailer", good.substr(0, good.size() - 8)});
    cases.push_back({"half trailer", good.substr(0, good.size() - 3)});
    cases.push_back({"header only", good.substr(0, 10)});
    cases.push_back({"short header", good.substr(0, 6)});
    cases.push_back({"cut data", good.substr(0, good.size() / 2)});
    std::string crc = good;
    crc[crc.size() - 8] ^= 0x01;
    cases.push_back({"crc", crc});
    std::string size = good;
    size[size.size() - 4] ^= 0x01;
    cases.push_back({"size", size});
    std::string data = good;
    data[200] ^= 0x5A;
    cases.push_back({"data", data});
    for (const Case& c : cases) EXPECT_EQ(unpackError(c.bytes), corrupt) << c.what;
}

TEST(Gzip, BombsAreStopped) {
    std::ostringstream file;
    {
        zlib_stream::basic_zip_ostream zip(file, true, 9);
        const std::string zeros(1 << 20, '\0');
        for (int i = 0; i < 8; ++i) zip.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    std::istringstream source(file.str());
    std::ostringstream target;
    try {
        PSL::UnpackGzip(source, target, 1 << 20);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Parsell::Open: Filen er for stor til å være en Tavo-parsell, eller den er skadet!");
    }
    // Unpacking stops at the ceiling: no more than it is written.
    EXPECT_LE(target.str().size(), std::size_t{1} << 20);
}

std::string zipped(const std::string& head, std::size_t fill, char with, std::uint32_t trailerSize = 0) {
    std::ostringstream file;
    {
        zlib_stream::basic_zip_ostream zip(file, true, 9);
        zip.write(head.data(), static_cast<std::streamsize>(head.size()));
        const std::string block(1 << 20, with);
        for (std::size_t done = 0; done < fill; done += block.size())
            zip.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), fill - done)));
    }
    std::string bytes = file.str();
    if (trailerSize != 0)
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>((trailerSize >> (8 * i)) & 0xFF);
    return bytes;
}

// A project whose text really grows beyond the ceiling is refused as too large once
// the count while unpacking passes it, having taken no more than the ceiling and a
// block; here under a ceiling of 1 MiB. Its trailer says the ceiling, so that the
// opening lets it through to the reading (one that says more is refused as it is
// opened: see below): only the count can stop it.
TEST(Gzip, ProjectThatInflatesBeyondTheCeilingIsRefusedAtIt) {
    const fs::path dir = tavo::test::freshDir("bombe");
    const std::uint64_t ceiling = std::uint64_t{1} << 20;
    tavo::test::writeFile(dir / "stor.psl",
                          zipped("TAVO 22\n", 2 * ceiling, '\n', static_cast<std::uint32_t>(ceiling)));
    std::optional<PSL::ProjectFileInput> input;
    std::string error;
    try {
        input.emplace(dir / "stor.psl", ceiling);
        std::vector<char> block(64 * 1024);
        while (input->Stream().read(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
        input->RethrowFailure();
        input->Finish();
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "Parsell::Open: Filen er for stor til \xE5 v\xE6re en Tavo-parsell, eller den er skadet!");
    ASSERT_TRUE(input.has_value()) << "refused as it was opened: the count while unpacking was not reached";
    EXPECT_GE(input->TextBytesRead(), ceiling - (std::uint64_t{256} << 10));
    EXPECT_LE(input->TextBytesRead(), ceiling + (std::uint64_t{256} << 10));
    // Within the ceiling, the same text reads whole.
    tavo::test::writeFile(dir / "stor.psl", zipped("TAVO 22\n", 2 * ceiling, '\n'));
    PSL::ProjectFileInput whole(dir / "stor.psl", 4 * ceiling);
    EXPECT_EQ(readAll(whole.Stream()).size(), 2 * ceiling + 8);
    EXPECT_NO_THROW(whole.Finish());
    EXPECT_LT(PSL::kMaxUnpackedSize, std::uint64_t{1} << 30);
}

// What opening a gzip project that is not whole says: a file that ends early is
// damaged or incomplete, whatever its last four bytes happen to give as its size;
// "for stor" only when its text grows over the ceiling, never for what a trailer
// says.
TEST(Gzip, ProjectThatIsNotWholeIsCalledByItsCause) {
    const fs::path dir = tavo::test::freshDir("ikkehel");
    const std::string small = gzipSample(500);
    const std::string large = gzipSample(200000);
    ASSERT_GT(small.size(), 2000u);
    const auto withSize = [](std::string bytes, std::uint32_t size) {
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        return bytes;
    };
    const auto sizeAtEnd = [](const std::string& bytes) {
        std::uint32_t size = 0;
        for (int i = 0; i < 4; ++i) size |= std::uint32_t(static_cast<unsigned char>(bytes[bytes.size() - 4 + i])) << (8 * i);
        return size;
    };
    const std::string endsEarly =
        "Parsell::Open: Filen er skadet eller ufullstendig: den komprimerte parsellen slutter for tidlig!";
    const std::string corrupt = "Parsell::Open: Komprimert fil er korrupt!";
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"cut to 500 bytes", small.substr(0, 500), endsEarly},
        {"cut to 2000 bytes", small.substr(0, 2000), endsEarly},
        {"cut in half", large.substr(0, large.size() / 2), endsEarly},
        {"cut at three quarters", large.substr(0, large.size() / 4 * 3), endsEarly},
        {"its trailer cut off", small.substr(0, small.size() - 8), endsEarly},
        {"half its trailer cut off", small.substr(0, small.size() - 4), endsEarly},
        {"3 GB said by a file that could hold it", withSize(large, 3u << 30), corrupt},
        {"3 GB said by a file far too small to hold it", withSize(small, 3u << 30), corrupt},
    };
    // The cut files end in sizes over the ceiling, which the old reading took for
    // the size of the project.
    EXPECT_GT(sizeAtEnd(cases[0].bytes), PSL::kMaxUnpackedSize);
    EXPECT_GT(sizeAtEnd(cases[2].bytes), PSL::kMaxUnpackedSize);
    for (const Case& c : cases) {
        tavo::test::writeFile(dir / "p.psl", c.bytes);
        EXPECT_EQ(openError(dir / "p.psl"), c.message) << c.what;
    }
}

// A member whose trailer gives a size over the ceiling (or one its bytes could never
// inflate to) cannot open, whatever it holds: it is refused when it is opened, before
// the reader has taken a byte of its text, under the name of what it is. Here under
// a ceiling of 1 MiB.
TEST(Gzip, ProjectWhoseTrailerPassesTheCeilingIsRefusedBeforeItIsRead) {
    const fs::path dir = tavo::test::freshDir("paastand");
    const std::uint64_t ceiling = std::uint64_t{1} << 20;
    const std::string small = gzipSample(500);
    const std::string tooLarge = "Parsell::Open: Filen er for stor til \xE5 v\xE6re en Tavo-parsell, eller den er skadet!";
    const std::string endsEarly =
        "Parsell::Open: Filen er skadet eller ufullstendig: den komprimerte parsellen slutter for tidlig!";
    const std::string corrupt = "Parsell::Open: Komprimert fil er korrupt!";
    const auto withSize = [](std::string bytes, std::uint32_t size) {
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        return bytes;
    };
    const std::string blanks = zipped("TAVO 22\n", 3 * ceiling, ' ');
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"blanks past the ceiling, as the trailer says", blanks, tooLarge},
        {"blanks past the ceiling, the trailer saying more", withSize(blanks, 3u << 30), tooLarge},
        {"small text, the trailer saying twice the ceiling", withSize(small, 2 * ceiling), corrupt},
        {"small text, the trailer saying 3 GB", withSize(small, 3u << 30), corrupt},
        {"small text, the trailer saying more than its bytes can hold", withSize(small, 1032 * small.size() + 1),
         corrupt},
        {"blanks cut short within the ceiling, the trailer's place saying over it",
         withSize(blanks.substr(0, blanks.size() / 5), 3u << 30), endsEarly},
        {"small text with damaged data, the trailer saying 3 GB", [&] {
             std::string b = withSize(small, 3u << 30);
             b[b.size() / 2] ^= 0x55;
             return b;
         }(), corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.bytes.size(), std::size_t(64) << 10);
        tavo::test::writeFile(dir / "p.psl", c.bytes);
        std::string error = "no error";
        try {
            PSL::ProjectFileInput input(dir / "p.psl", ceiling);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.message);
    }
    // Within the ceiling, the size its trailer gives believed, the same member reads
    // whole.
    tavo::test::writeFile(dir / "p.psl", blanks);
    PSL::ProjectFileInput whole(dir / "p.psl", 4 * ceiling);
    EXPECT_EQ(readAll(whole.Stream()).size(), 3 * ceiling + 8);
    EXPECT_NO_THROW(whole.Finish());
}

TEST(Gzip, FailingTargetThrowsAndIsLeftBad) {
    // A target that takes 100 bytes and then fails, as a full disk does.
    struct Limited : std::streambuf {
        std::size_t left = 100;
        int_type overflow(int_type c) override {
            if (left == 0) return traits_type::eof();
            --left;
            return c;
        }
    } limited;
    std::ostream target(&limited);
    {
        PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> out(target);
        EXPECT_THROW(writeSample(out, 5000), std::ios_base::failure);
    }
    EXPECT_TRUE(target.bad());
}

// Over a plain file stream on a full disk (/dev/full takes nothing): the failure
// is an exception like every other writer's, whether it comes while writing or
// only when the member is finished, and the file stream is left bad.
TEST(Gzip, FileOnAFullDiskThrows) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    {
        std::ofstream file("/dev/full", std::ios::binary);
        ASSERT_TRUE(file.is_open());
        zlib_stream::basic_zip_ostream zip(file);
        zip << "little enough to stay in the buffers";
        EXPECT_THROW(zip.finish(), std::ios_base::failure);
        EXPECT_TRUE(file.bad());
        EXPECT_NO_THROW(zip.finish());  // finished: nothing more is written
    }
    {
        std::ofstream file("/dev/full", std::ios::binary);
        PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> out(file);
        writeSample(out, 3);
        EXPECT_THROW(out.Finish(), std::ios_base::failure);
        EXPECT_TRUE(file.bad());
    }
    {
        std::ofstream file("/dev/full", std::ios::binary);
        PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> out(file);
        EXPECT_THROW(writeSample(out, 20000), std::ios_base::failure);
        EXPECT_TRUE(file.bad());
    }
    {
        std::ofstream file("/dev/full", std::ios::binary);
        zlib_stream::basic_zip_ostream zip(file);
        const std::string plain = plainSample(20000);
        EXPECT_THROW(zip.write(plain.data(), static_cast<std::streamsize>(plain.size())), std::ios_base::failure);
    }
}

TEST(Gzip, FinishCompletesTheMemberOnce) {
    std::ostringstream file;
    {
        PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> out(file);
        writeSample(out, 500);
        out.Finish();
        EXPECT_EQ(unpack(file.str()), plainSample(500));
    }
    EXPECT_EQ(unpack(file.str()), plainSample(500));  // the destructor added nothing
}

TEST(ProjectFile, PlainAndCompressedFilesOpenAlike) {
    const fs::path dir = tavo::test::homeDir();
    const std::string plain = plainSample(3000);
    tavo::test::writeFile(dir / "plain.psl", plain);
    tavo::test::writeFile(dir / "packed.psl", gzipSample(3000));
    const int before = countUnpackedTemporaries();
    {
        PSL::ProjectFileInput input(dir / "plain.psl");
        EXPECT_FALSE(input.Compressed());
        EXPECT_EQ(readAll(input.Stream()), plain);
    }
    {
        PSL::ProjectFileInput input(dir / "packed.psl");
        EXPECT_TRUE(input.Compressed());
        EXPECT_EQ(countUnpackedTemporaries(), before);
        PSL::TIStream_PSL in(input.Stream());
        EXPECT_EQ(in.ReadHeader({"TAVO", 412}), 412);
        std::string name;
        in >> name;
        EXPECT_EQ(name, "Prosjekt \xE6\xF8\xE5\nlinje 2");
    }
    EXPECT_EQ(countUnpackedTemporaries(), before);
}

TEST(ProjectFile, ErrorTexts) {
    const fs::path dir = tavo::test::homeDir();
    tavo::test::writeFile(dir / "short.psl", "TAV");
    tavo::test::writeFile(dir / "other.psl", "<?xml version=\"1.0\"?>");
    std::string crc = gzipSample(100);
    crc[crc.size() - 5] ^= 0x10;
    tavo::test::writeFile(dir / "crc.psl", crc);
    EXPECT_EQ(openError(dir / "short.psl"), "Parsell::Open: Kan ikke lese parsellfilen!");
    EXPECT_EQ(openError(dir / "missing.psl"), "Parsell::Open: Kan ikke lese parsellfilen!");
    EXPECT_EQ(openError(dir / "other.psl"), "Parsell::Open: Filen er ikke en Tavo-parsell!");
    EXPECT_EQ(openError(dir / "crc.psl"), "Parsell::Open: Komprimert fil er korrupt!");
}

// A large member is inflated ahead of the reader on a thread of its own: the text
// comes whole and in order however it is taken, what the reader is told remains is
// never less than what does, and a damaged or cut member fails as a small one does.
TEST(ProjectFile, LargeMemberInflatedAheadReadsWholeAndFailsAsASmallOne) {
    const fs::path dir = tavo::test::homeDir();
    const std::string plain = plainSample(200000);
    const std::string packed = gzipSample(200000);
    ASSERT_GT(packed.size(), std::size_t(4) << 20);
    tavo::test::writeFile(dir / "large.psl", packed);
    {
        PSL::ProjectFileInput input(dir / "large.psl");
        PSL::TIStream_PSL in(input.Stream());
        std::istream& stream = input.Stream();
        std::string taken;
        std::vector<char> piece(1);
        for (std::size_t step = 1; stream; step = step * 7 % 300007 + 1) {
            const auto remaining = in.Remaining();
            ASSERT_TRUE(remaining.has_value());
            ASSERT_GE(*remaining, plain.size() - taken.size()) << taken.size();
            piece.resize(step);
            stream.read(piece.data(), static_cast<std::streamsize>(step));
            taken.append(piece.data(), static_cast<std::size_t>(stream.gcount()));
        }
        EXPECT_TRUE(taken == plain);
        EXPECT_NO_THROW(input.Finish());
        EXPECT_EQ(input.TextBytesRead(), plain.size());
    }
    std::string damaged = packed;
    damaged[damaged.size() / 2] ^= 0x55;
    tavo::test::writeFile(dir / "damaged.psl", damaged);
    EXPECT_EQ(openError(dir / "damaged.psl"), "Parsell::Open: Komprimert fil er korrupt!");
    // Cut, its last four bytes give some size: whatever it is, a member that ends too
    // soon.
    tavo::test::writeFile(dir / "cut.psl", packed.substr(0, packed.size() / 2));
    EXPECT_EQ(openError(dir / "cut.psl"),
              "Parsell::Open: Filen er skadet eller ufullstendig: den komprimerte parsellen slutter for tidlig!");
    // Cut and given a trailer again: it still ends too soon.
    tavo::test::writeFile(dir / "cut.psl", packed.substr(0, packed.size() / 2) + packed.substr(packed.size() - 8));
    EXPECT_EQ(openError(dir / "cut.psl"),
              "Parsell::Open: Filen er skadet eller ufullstendig: den komprimerte parsellen slutter for tidlig!");
    // Closed after a little of it, the member's thread stops with the input.
    {
        PSL::ProjectFileInput input(dir / "large.psl");
        PSL::TIStream_PSL in(input.Stream());
        EXPECT_EQ(in.ReadHeader({"TAVO", 412}), 412);
    }
}

// Members big enough to be inflated ahead whose text is about as long as the room
// set aside for it (the size their trailer gives, or a block): each reads whole; one
// whose trailer gives less than its text is refused as corrupt, wherever the text
// passes that size.
TEST(ProjectFile, MembersInflatedAheadReadWholeWhateverTheSizeTheirTrailerGives) {
    const fs::path file = tavo::test::homeDir() / "ahead.psl";
    std::mt19937 random(11);
    const auto text = [&](std::size_t size) {
        // Letters at random, which deflate packs to some three quarters, so that
        // even short texts make members big enough to be inflated ahead.
        std::string t(size, ' ');
        for (char& c : t) c = static_cast<char>('a' + random() % 26);
        return t;
    };
    const auto gzip = [](const std::string& t) {
        std::ostringstream out;
        {
            zlib_stream::basic_zip_ostream zip(out, true, 6);
            zip.write(t.data(), static_cast<std::streamsize>(t.size()));
        }
        return out.str();
    };
    for (const std::size_t size : {std::size_t{60000}, std::size_t{256} * 1024 - 1, std::size_t{256} * 1024,
                                   std::size_t{256} * 1024 + 1, std::size_t{1} << 20, std::size_t{1300000}}) {
        SCOPED_TRACE(size);
        const std::string plain = text(size);
        const std::string packed = gzip(plain);
        ASSERT_GE(packed.size(), std::size_t{32} * 1024);
        tavo::test::writeFile(file, packed);
        {
            PSL::ProjectFileInput input(file);
            EXPECT_TRUE(readAll(input.Stream()) == plain);
            EXPECT_NO_THROW(input.Finish());
            EXPECT_EQ(input.TextBytesRead(), plain.size());
        }
        for (const std::size_t said : {std::size_t{0}, size / 2, size - 1}) {
            SCOPED_TRACE(said);
            std::string lying = packed;
            for (int i = 0; i < 4; ++i) lying[lying.size() - 4 + i] = static_cast<char>((said >> (8 * i)) & 0xFF);
            tavo::test::writeFile(file, lying);
            EXPECT_EQ(openError(file), "Parsell::Open: Komprimert fil er korrupt!");
        }
    }
}

TEST(ProjectFile, FixtureWrittenByGzipWithItsNameInTheHeader) {
    const fs::path data = tavo::test::dataDir() / "core" / "compress";
    PSL::ProjectFileInput input(data / "named.psl.gz");
    EXPECT_TRUE(input.Compressed());
    EXPECT_EQ(readAll(input.Stream()), tavo::test::readFile(data / "named.psl"));
}

TEST(GzipInterop, OurMembersAreReadByGzip) {
    if (!haveGzip()) GTEST_SKIP() << "gzip is not installed";
    const fs::path dir = tavo::test::homeDir();
    tavo::test::writeFile(dir / "ours.psl.gz", gzipSample(20000));
    const std::string command = "gzip -d -c '" + (dir / "ours.psl.gz").string() + "' > '" +
                                (dir / "ours.psl").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(tavo::test::readFile(dir / "ours.psl"), plainSample(20000));
    const std::string test = "gzip -t '" + (dir / "ours.psl.gz").string() + "'";
    EXPECT_EQ(std::system(test.c_str()), 0);
}

TEST(GzipInterop, MembersOfGzipAreReadByUs) {
    if (!haveGzip()) GTEST_SKIP() << "gzip is not installed";
    const fs::path dir = tavo::test::homeDir();
    const std::string plain = plainSample(20000);
    tavo::test::writeFile(dir / "theirs.psl", plain);
    for (const char* level : {"-1", "-6", "-9"}) {
        const std::string command = std::string("gzip ") + level + " -c '" + (dir / "theirs.psl").string() +
                                    "' > '" + (dir / "theirs.psl.gz").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        PSL::ProjectFileInput input(dir / "theirs.psl.gz");
        EXPECT_EQ(readAll(input.Stream()), plain) << level;
    }
}

TEST(Gzip, PslReaderOnTheZipStreamCannotTellItsPosition) {
    // The gzip stream cannot tell or change its position, so errors read on it name
    // position -1; the project document therefore reads through ProjectFileInput.
    std::istringstream source(gzipSample(3));
    zlib_stream::basic_zip_istream unzip(source);
    PSL::TIStream_PSL in(unzip);
    EXPECT_EQ(in.ReadHeader({"TAVO", 412}), 412);
    std::string name;
    in >> name;
    EXPECT_EQ(name, "Prosjekt \xE6\xF8\xE5\nlinje 2");
    int code = 0;
    bool flag = false;
    std::uint64_t count = 0;
    in >> code >> flag >> count;
    EXPECT_EQ(code, 42);
    ASSERT_EQ(count, 3u);
    double value = 0;
    for (int i = 0; i < 9; ++i) in >> value;
    try {
        in >> value;  // past the end of the text
        FAIL();
    } catch (const PSL::XRead& e) {
        EXPECT_STREQ(e.what(), "Input failed at position -1.");
    }
}

// A gzip project is inflated block by block as it is read: after its header has
// been read, little more than that has been inflated, and no temporary file is made.
TEST(ProjectFile, GzipIsInflatedWhileItIsRead) {
    const fs::path file = tavo::test::homeDir() / "stream.psl";
    const std::string plain = plainSample(60000);
    tavo::test::writeFile(file, gzipSample(60000));
    const int before = countUnpackedTemporaries();
    PSL::ProjectFileInput input(file);
    ASSERT_TRUE(input.Compressed());
    input.RequireStart("TAVO");
    PSL::TIStream_PSL in(input.Stream());
    EXPECT_EQ(in.ReadHeader({"TAVO", 412}), 412);
    std::string name;
    in >> name;
    EXPECT_EQ(name, "Prosjekt \xE6\xF8\xE5\nlinje 2");
    EXPECT_LE(input.TextBytesRead(), 256u * 1024);
    EXPECT_GT(plain.size(), 4u * 256 * 1024);
    EXPECT_EQ(countUnpackedTemporaries(), before);
    // The reader goes back to an object's start as before, and the rest reads whole.
    int code = 0;
    bool flag = false;
    std::uint64_t count = 0;
    in >> code >> flag >> count;
    ASSERT_EQ(count, 60000u);
    const std::streampos start = in.Tell();
    double first = 0, again = 0;
    in >> first;
    in.Seek(start);
    in >> again;
    EXPECT_EQ(again, first);
    in.Seek(start);
    std::ostringstream rest;
    rest << input.Stream().rdbuf();
    EXPECT_EQ(rest.str(), plain.substr(static_cast<std::size_t>(std::streamoff(start))));
    EXPECT_NO_THROW(input.Finish());
    EXPECT_EQ(input.TextBytesRead(), plain.size());
}


// Small members that inflate to much text (within the size they give, so they pass
// the check of the trailer) are refused once their first text shows that they hold
// no project, after little of them has been inflated: the bytes of text taken are
// counted, not the time.
TEST(ProjectFile, BombsAreRefusedAfterLittleText) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;  // nullptr: an input error of the reader
    };
    const std::size_t big = std::size_t(48) << 20;
    const Case cases[] = {
        {"zeros", zipped("", big, '\0'), "Parsell::Open: Filen er ikke en Tavo-parsell!"},
        {"blanks before the first value", zipped("TAVO 22\n", big, '\n'), nullptr},
        {"blanks after the tag", zipped("TAVO 22\nADMI", big, ' '), nullptr},
        {"text beyond the size the trailer gives", zipped("TAVO 22\n", big, 'x', 100000),
         "Parsell::Open: Komprimert fil er korrupt!"},
    };
    const fs::path file = tavo::test::homeDir() / "bomb.psl";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.bytes.size(), std::size_t(1) << 20);
        tavo::test::writeFile(file, c.bytes);
        PSL::ProjectFileInput input(file);
        std::string error;
        try {
            input.RequireStart("TAVO");
            PSL::TIStream_PSL in(input.Stream());
            try {
                in.ReadHeader({"TAVO", 22});
                in.ReadHeader({"ADMI", 1});
                std::string text;
                in >> text;
            } catch (...) {
                input.RethrowFailure();
                throw;
            }
            input.Finish();
        } catch (const PSL::XRead&) {
            error = "XRead";
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.message ? c.message : "XRead");
        EXPECT_LE(input.TextBytesRead(), std::uint64_t(3) << 20);
    }
}

TEST(Gzip, FlushKeepsTheMemberOpenAndFinishingTwiceWritesNothingMore) {
    const std::string plain = plainSample(2000);
    std::ostringstream file;
    {
        zlib_stream::basic_zip_ostream zip(file);
        zip.write(plain.data(), 1000);
        zip.flush();
        EXPECT_TRUE(zip.good());
        EXPECT_EQ(zip.size(), 1000u);  // all of it handed to deflate, which may hold it yet
        zip.write(plain.data() + 1000, static_cast<std::streamsize>(plain.size() - 1000));
        zip.finish();
        const std::size_t finished = file.str().size();
        zip.finish();
        EXPECT_EQ(file.str().size(), finished);
        EXPECT_EQ(zip.crc(), static_cast<std::uint32_t>(::crc32(0, reinterpret_cast<const Bytef*>(plain.data()),
                                                               static_cast<uInt>(plain.size()))));
    }
    EXPECT_EQ(unpack(file.str()), plain);
}

namespace {

// Text of `size` bytes that deflate shrinks only so far: digits, blanks and line
// feeds in no simple order.
std::string varied(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string text(size, ' ');
    for (char& c : text) {
        const unsigned r = random() % 16;
        c = r < 10 ? static_cast<char>('0' + r) : r < 15 ? ' ' : '\n';
    }
    return text;
}

// The raw deflate data of `plain` as zlib gives it in one call, with the settings a
// basic_zip_ostream has by default.
std::string deflateAtOnce(const std::string& plain) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

// Past a megabyte the output is compressed on a thread of its own beside the writer:
// the member must hold the very bytes one call of zlib gives, whatever pieces the
// writer hands over, and its trailer those of the whole text.
TEST(Gzip, LargeOutputCompressedBesideTheWriterGivesTheBytesOfOneThread) {
    const std::string plain = plainSample(50000);
    ASSERT_GT(plain.size(), 2 * zlib_stream::basic_zip_streambuf::kThreadFrom);
    const std::string expected = deflateAtOnce(plain);
    for (const std::size_t piece : {std::size_t{7}, std::size_t{4095}, std::size_t{100000}, plain.size()}) {
        SCOPED_TRACE(piece);
        std::ostringstream file;
        zlib_stream::basic_zip_ostream zip(file);
        std::size_t at = 0;
        // Single characters through overflow at first, then larger writes.
        for (; at < 3000; ++at) zip.put(plain[at]);
        for (; at < plain.size(); at += piece)
            zip.write(plain.data() + at, static_cast<std::streamsize>(std::min(piece, plain.size() - at)));
        zip.finish();
        const std::string member = file.str();
        ASSERT_GT(member.size(), 18u);
        EXPECT_EQ(member.substr(10, member.size() - 18), expected);
        EXPECT_EQ(zip.size(), plain.size());
        EXPECT_EQ(unpack(member), plain);
    }
}

// A target that fails while the thread writes to it: the writer learns of it by an
// exception, from a later write or from finishing, and the target is left bad; a
// target that throws passes its own exception on.
TEST(Gzip, TargetFailingUnderTheCompressingThreadFailsTheWriter) {
    const std::string plain = varied(3 * 1024 * 1024, 11);
    // Takes 600 kB of compressed bytes (more than the first megabyte of text gives),
    // then fails or throws.
    struct Limited : std::streambuf {
        explicit Limited(bool throws) : throws(throws) {}
        bool throws;
        std::size_t left = 600 * 1000;
        int_type overflow(int_type c) override {
            if (left == 0) {
                if (throws) throw std::runtime_error("disken er borte");
                return traits_type::eof();
            }
            --left;
            return c;
        }
    };
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        Limited limited(throws);
        std::ostream target(&limited);
        if (throws) target.exceptions(std::ios::badbit);
        std::string what;
        {
            zlib_stream::basic_zip_ostream zip(target);
            try {
                for (std::size_t at = 0; at < plain.size(); at += 65536) zip.write(plain.data() + at, 65536);
                zip.finish();
            } catch (const std::exception& e) {
                what = e.what();
            }
        }
        EXPECT_TRUE(target.bad());
        EXPECT_LT(limited.left, 1u);
        if (throws)
            EXPECT_EQ(what, "disken er borte");
        else
            EXPECT_NE(what.find("Skrivefeil"), std::string::npos) << what;
    }
}

// A writer that stops half way (a cancelled save) leaves the stream to its
// destructor, which ends the thread; the output is thrown away.
TEST(Gzip, WriterStoppedHalfWayEndsTheCompressingThread) {
    const std::string plain = varied(3 * 1024 * 1024, 5);
    std::ostringstream file;
    try {
        zlib_stream::basic_zip_ostream zip(file);
        zip.write(plain.data(), static_cast<std::streamsize>(plain.size()));
        throw std::runtime_error("avbrutt");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "avbrutt");
    }
    EXPECT_EQ(unpack(file.str()), plain);
}
