#pragma once
// The station range over which the road is constructed, as the typical section
// gives it. Project files of format 5 and older hold the alignment only as a
// station-to-radius table; it is laid out over this range when such a file has been
// read (Horisontalkurvatur::FullfoerGammeltFormat). The typical section implements
// it; the alignment asks nothing else of it.

namespace hkurv {

class Konstruksjonsutstrekning {
public:
    virtual ~Konstruksjonsutstrekning() = default;
    // First and last station of the construction; an open or missing range answers
    // +3.4028234663852886e38 and -3.4028234663852886e38.
    virtual double GiStartprofil() const = 0;
    virtual double GiSluttprofil() const = 0;
};

}  // namespace hkurv
