#pragma once
// What a reading of a drawing or a map file passed over, for the message that ends an
// import: the kinds of object the reader does not take (by the name the file gives
// them, with their counts), the objects of a kind it takes that lay on other layers or
// carried other feature codes, the segments without length between two equal points,
// and those of some length but shorter than the reader's point tolerance, which a
// drawing of fine detail holds many of and which are no repeated point. Nothing a
// file holds is dropped without the user being told.

#include <cstddef>
#include <map>
#include <string>

namespace tkl {

struct PassedOver {
    std::map<std::string, std::size_t> kinds;  // by name, e.g. "TEXT", "PUNKT"
    std::size_t otherLayers = 0;
    std::size_t withoutLength = 0;  // between two equal points
    std::size_t tooShort = 0;       // of some length, but shorter than `tolerance`
    double tolerance = 0.0;         // metres: the shortest segment the reader takes

    void Kind(const std::string& name) { ++kinds[name]; }
    // A segment of this length passed over for being shorter than the reader's point
    // tolerance: without length when its ends are one point, else too short.
    void ShortSegment(double length, double pointTolerance) {
        if (length == 0.0) {
            ++withoutLength;
        } else {
            ++tooShort;
            tolerance = pointTolerance;
        }
    }
    bool Empty() const { return kinds.empty() && otherLayers == 0 && withoutLength == 0 && tooShort == 0; }

    // One line for each of the four that is not empty, joined by line breaks (empty
    // when nothing was passed over). `others` says what the other objects were, after
    // "objekter": " på andre lag", " med andre temakoder".
    std::string Text(const std::string& others) const;

    // The words for a drawing or map file that holds no object at all: a reading that
    // took nothing and passed nothing over. Such a file has nothing to import, whatever
    // layer or feature code is asked for, and is named so rather than sent to look at
    // its codes.
    static std::string NoObjectsText();
};

}  // namespace tkl
