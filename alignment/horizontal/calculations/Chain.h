#pragma once
// The ordering half of re-stationing: the elements of an alignment, in any order and
// orientation (as an import of a drawing gives them), put into one chain from a
// start point.

#include "alignment/horizontal/elements/Element.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace hkurv {

// One place of the chain: the element (its position in the list given) and whether
// it is turned round (Element::Snu) there.
struct ChainLink {
    std::size_t element = 0;
    bool reversed = false;
};

// The chain of elements given by their start and end points. The first element is
// the one with an end nearest to `start` when that end is nearer than
// Horisontalkurvatur::kStartpunktToleranse (turned so that it starts there), else the
// list's first element as it is. Then, while elements are left, the free element end
// nearest to the chain's start and the one nearest to its end are found (least
// distance; ties to the element earlier in the list, then to its start point; the
// element first chosen counts as the list's first and the one it replaced takes its
// place); the chain grows at its start when that end is strictly nearer, else at its
// end, the element turned to meet it. Every element joins, however far away.
std::vector<ChainLink> ChainOrder(const std::vector<std::pair<Point, Point>>& ends, const Point& start);

// The elements themselves put in that order and turned.
void OrderChain(std::vector<std::unique_ptr<Element>>& elements, const Point& start);

}  // namespace hkurv
