// Fuzzes the PSL text reader: the first bytes of the input are a little program of
// reads (values, headers with the tags of the compatibility layer, objects through the
// registry, counts), the rest is the text it reads. Any damage must end in an
// exception, never in a crash, a hang or a huge allocation.
#include "core/persistent/Persistent.h"
#include "core/persistent_geometry/PersistentLinje.h"
#include "core/persistent_geometry/PersistentPunkt3.h"
#include "core/psl/TIStream_PSL.h"
#include "core/registration/CoreRegistration.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// A class with a counted list of values and polymorphic children, as many model
// classes have.
class Tree : public Persistent::Class {
public:
    static const std::string& StaticTag() {
        static const std::string tag("TREE");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 3; }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{Tag(), Version()};
        const int stored = in.ReadHeader(header);
        const std::uint64_t n = in.ReadCount();
        values.reserve(n);
        for (std::uint64_t i = 0; i < n; ++i) {
            double v = 0;
            in >> v;
            values.push_back(v);
        }
        if (stored >= 2) in >> name;
        const std::uint64_t children = in.ReadCount(5);
        for (std::uint64_t i = 0; i < children; ++i) kids.push_back(Persistent::ReadObject(in));
        in.EndObject(header);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return nullptr; }

    std::vector<double> values;
    std::string name;
    std::vector<std::unique_ptr<Persistent::Class>> kids;
};

const char* const kTags[] = {"VPAR", "FVAR", "IVAR", "TPUS", "LPUS", "HPUS", "LDNR", "LTPR",
                             "LERB", "VKTG", "SIDF", "VKRV", "TAVO", "VARR", "UTSK", "TGNR",
                             "SKPT", "WAPT", "VKTR", "PKT3", "VVPT", "LINJ", "TREE", "LEDN"};

bool setUp() {
    StartUpCore();
    Persistent::Master::Instance().Register(Tree::StaticTag(), &Persistent::CreatorOf<Tree>());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    constexpr std::size_t kProgram = 24;
    if (size < kProgram) return 0;
    const std::uint8_t* program = data;
    std::istringstream source(std::string(reinterpret_cast<const char*>(data + kProgram), size - kProgram));
    PSL::TIStream_PSL in(source);
    try {
        for (int step = 0; step < 400; ++step) {
            const std::uint8_t op = program[step % kProgram];
            switch (op % 16) {
                case 0: in.ReadTag(); break;
                case 1: {
                    const char* tag = kTags[(op / 16 + step) % std::size(kTags)];
                    in.ReadHeader({tag, op / 16 + 1});
                    break;
                }
                case 2: in.EndObject({"", 0}); break;
                case 3: { int v; in >> v; break; }
                case 4: { std::uint64_t v; in >> v; break; }
                case 5: { double v; in >> v; break; }
                case 6: { float v; in >> v; break; }
                case 7: { bool v; in >> v; break; }
                case 8: { std::string v; in >> v; break; }
                case 9: Persistent::ReadObject(in); break;
                case 10: in.ReadCount(op / 16 + 1); break;
                case 11: { tkl::geometry::Line line; PersistentLinje::LesVerdi(in, line); break; }
                case 12: { tkl::linear_algebra::Point3 p; PersistentPunkt3::LesVerdi(in, p); break; }
                case 13: { std::int64_t v; in >> v; break; }
                case 14: { unsigned v; in >> v; break; }
                case 15: in.Seek(in.Tell()); break;
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
