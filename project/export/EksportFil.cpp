#include "project/export/EksportFil.h"

#include "toolkit/util/NumberText.h"

#include "platform/Paths.h"
#include "platform/ReadBack.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"

#include <cctype>
#include <cerrno>
#include <locale>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <system_error>
#include <vector>

namespace eksport {

namespace {
constexpr int kStrKanIkkeOpprette = 21010;
}

std::string Filtype(const std::filesystem::path& fil) {
    const std::string navn = fil.filename().string();
    const auto punkt = navn.rfind('.');
    if (punkt == std::string::npos) return {};
    std::string t = navn.substr(punkt + 1);
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

namespace {

// Copies [a, b) to `o` with a CR before every LF that does not follow one; `forrige`
// is the character before `a` (0 at the start) and becomes the last one copied.
// Returns the end of what was written, at most twice b - a.
char* KopierMedCrLf(const char* a, const char* b, char* o, char& forrige) {
    for (; a < b; ++a) {
        if (*a == '\n' && forrige != '\r') *o++ = '\r';
        forrige = *o++ = *a;
    }
    return o;
}

// A stream buffer that passes what the writer writes on to the file as it comes,
// every LF as CR LF, so that an export as large as the project needs no copy of
// itself in memory.
class CrLfBuffer : public std::streambuf {
public:
    explicit CrLfBuffer(platform::SafeFileWriter& fil) : fil_(fil), inn_(1 << 16), ut_(2 * inn_.size()) {
        setp(inn_.data(), inn_.data() + inn_.size());
    }

protected:
    int_type overflow(int_type c) override {
        if (!Toem()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    // The file's own buffer takes the bytes; it goes to the disk when full and at the
    // commit, so a writer that flushes often costs no call to the system each time.
    int sync() override { return Toem() ? 0 : -1; }

private:
    bool Toem() {
        const char* const slutt = KopierMedCrLf(pbase(), pptr(), ut_.data(), forrige_);
        setp(inn_.data(), inn_.data() + inn_.size());
        fil_.write({ut_.data(), static_cast<std::size_t>(slutt - ut_.data())});
        return static_cast<bool>(fil_.stream());
    }

    platform::SafeFileWriter& fil_;
    std::vector<char> inn_;
    std::vector<char> ut_;
    char forrige_ = 0;
};

// The cause in the user's words. The program's text names the causes of a file that
// may not be made (a name that is taken, a read-only file, a folder without write
// permission): it stands where the cause is one of them; a cause it does not name (a
// full disk, a name too long, a folder that is gone) is said alone, as the project's
// save says it.
std::runtime_error KanIkkeSkrive(const std::system_error& e) {
    // What the write would have replaced is said as the gate says it.
    if (const auto* avvist = dynamic_cast<const platform::WriteRefused*>(&e)) return std::runtime_error(avvist->what());
    const bool systemets = e.code().category() == std::generic_category() || e.code().category() == std::system_category();
    const int feil = systemets && e.code().value() != 0 ? e.code().value() : EIO;
    switch (feil) {
        case EEXIST:
        case EISDIR:
        case EACCES:
        case EPERM:
        case EROFS: {
            std::string grunn = tkl::ErrorCause(feil);
            grunn[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(grunn[0])));
            return std::runtime_error(tkl::LoadStringA(kStrKanIkkeOpprette) + "\n" + grunn + ".");
        }
        default: return std::runtime_error(tkl::CannotWrite(feil));
    }
}

}  // namespace

std::string MedCrLf(const std::string& tekst) {
    std::string r(2 * tekst.size(), '\0');
    char forrige = 0;
    r.resize(static_cast<std::size_t>(KopierMedCrLf(tekst.data(), tekst.data() + tekst.size(), r.data(), forrige) -
                                      r.data()));
    return r;
}

void SkrivFil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv,
              const platform::ReadBack& lesTilbake) {
    std::optional<platform::SafeFileWriter> skriver;
    try {
        skriver.emplace(fil);
    } catch (const std::system_error& e) {
        throw KanIkkeSkrive(e);
    }
    CrLfBuffer buffer(*skriver);
    std::ostream ut(&buffer);
    ut.imbue(tkl::ExportLocale());
    try {
        skriv(ut);
    } catch (const std::exception&) {
        // A writer that stopped on its stream after the system refused a write (a full
        // disk) gives the system's cause, not its own.
        if (const int feil = skriver->writeError()) throw KanIkkeSkrive(std::system_error(feil, std::generic_category()));
        throw;
    }
    ut.flush();
    // A writer that failed on its own, the file being sound, has no reason to give.
    if (!ut && skriver->stream()) throw std::runtime_error(tkl::LoadStringA(kStrKanIkkeOpprette));
    try {
        platform::commitReadBack(*skriver, lesTilbake);
    } catch (const std::system_error& e) {
        throw KanIkkeSkrive(e);
    }
}

}  // namespace eksport
