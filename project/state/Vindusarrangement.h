#pragma once
// A window arrangement: which views are open and the stored state of each window,
// as pairs of texts (the view class name that the view factory accepts, and the
// window's own stored text, a "PMCW" object in PSL text; see VindusTilstand.h).
// The list keeps the order of the windows. Taking an arrangement of the windows on
// screen and applying one are the shell's; this is the stored record.
//
// Stored as "VARR" 5: the number of entries, then each entry's class name and window
// text as two strings. Older versions: below 4 the class names of the first views
// are translated to today's; below 5 the window text was written inline, one value
// a line, up to the next value that begins with "class " or the end of the input.

#include "core/persistent/ClassDeclaration.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Vindusarrangement : public virtual Persistent::Class {
public:
    struct Vindu {
        std::string klassenavn;  // "class LengdeprofilView"
        std::string tekst;       // the window's stored "PMCW" object
        bool operator==(const Vindu&) const = default;
    };

    Vindusarrangement() = default;
    Vindusarrangement(const Vindusarrangement&) = default;
    Vindusarrangement& operator=(const Vindusarrangement&) = default;
    Vindusarrangement(Vindusarrangement&&) noexcept = default;
    Vindusarrangement& operator=(Vindusarrangement&&) noexcept = default;

    const std::vector<Vindu>& Vinduer() const { return vinduer_; }
    void LeggTil(std::string klassenavn, std::string tekst);
    bool ErTom() const { return vinduer_.empty(); }
    void Toem() { vinduer_.clear(); }

    // The view class name that a name of the first versions stands for today; other
    // names unchanged.
    static std::string OversettGammeltNavn(const std::string& navn);

    TAVO_PERSISTENT(Persistent::tags::VARR, 5)
    void Write(Persistent::TOStream& out) const override;
    // All or nothing: a damaged arrangement throws and leaves this one as it was.
    void Read(Persistent::TIStream& in) override;

private:
    std::vector<Vindu> vinduer_;
};

// The name of the preset that keeps the arrangement last used with a project file:
// "__FILE_" + the file's whole path (made absolute) + "__", in Windows-1252, so that
// projects of the same name in different folders keep arrangements of their own. The
// path stays readable: only the characters a preset name may not hold ('/' among
// them), '%', control characters and characters Windows-1252 lacks are written as
// "%XX" (the bytes of their UTF-8). A path too long for a file name keeps its end
// after a hash of the whole.
std::string ArrangementNavnForFil(const std::filesystem::path& prosjektfil);
// The name such a preset had before: "__FILE_" + the file's name without folder and
// extension + "__". Read when the project has no preset of its own yet.
std::string ArrangementNavnForFilstamme(const std::filesystem::path& prosjektfil);
