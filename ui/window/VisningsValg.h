#pragma once
// The two process-wide options every graphic window reads at each view change:
// whether view changes animate, and the map mode of the windows' world DCs. The
// application owns them (it reads and writes them in the settings file) and
// installs its implementation at start-up; until then, and in tests that install
// nothing, animation is on and the map mode is MM_LOMETRIC.

namespace GrafiskVindu {

class VisningsValg {
public:
    virtual ~VisningsValg() = default;
    virtual bool GiAnimasjon() const = 0;
    virtual int GiMapMode() const = 0;
};

// Plain values, set directly: the default and the one tests use.
class FasteVisningsValg : public VisningsValg {
public:
    bool GiAnimasjon() const override { return animasjon; }
    int GiMapMode() const override { return mapMode; }

    bool animasjon = true;
    int mapMode = 2;  // MM_LOMETRIC
};

// The installed options (never null); null installs the defaults again.
const VisningsValg& Valg();
void InstallerValg(const VisningsValg* valg);

}  // namespace GrafiskVindu
