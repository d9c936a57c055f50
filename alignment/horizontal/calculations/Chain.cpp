#include "alignment/horizontal/calculations/Chain.h"

#include "alignment/horizontal/calculations/NearestEndSearch.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"

#include <deque>
#include <limits>
#include <tuple>

namespace hkurv {

using tkl::linear_algebra::Length;

// The free elements keep their list order while the chain takes them one at a time
// from anywhere among them; NearestEndSearch answers each question as a scan of the
// free elements in that order would, so the chain is the one that scanning them for
// every element gives, in O(n log n) for a centre line instead of O(n^2). Only the
// end points take part, so that the elements themselves are touched once, in chain
// order, when the caller copies them.
std::vector<ChainLink> ChainOrder(const std::vector<std::pair<Point, Point>>& ends, const Point& p0) {
    const std::size_t n = ends.size();
    if (n == 0) return {};

    // The first element: the end nearest to p0, start before end of each element,
    // the first strictly nearer winning. When it is near enough, it goes to the
    // front of the list, and the first element takes its place.
    std::size_t foerste = 0;
    bool foersteSlutt = false;
    double avstand = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < n; ++i) {
        const double ds = Length(ends[i].first - p0);
        if (ds < avstand) std::tie(foerste, foersteSlutt, avstand) = std::make_tuple(i, false, ds);
        const double de = Length(ends[i].second - p0);
        if (de < avstand) std::tie(foerste, foersteSlutt, avstand) = std::make_tuple(i, true, de);
    }
    const bool byttet = avstand < Horisontalkurvatur::kStartpunktToleranse;
    // The element at a position of the list so rearranged.
    auto element = [&](std::size_t i) -> std::size_t {
        if (byttet && i == 0) return foerste;
        if (byttet && i == foerste) return 0;
        return i;
    };
    std::vector<std::pair<Point, Point>> ender(ends);
    if (byttet) std::swap(ender[0], ender[foerste]);

    // The free elements are those at positions 1 .. n - 1, as they were given; the
    // search holds the ends of all of them as given, and the chain asks it from the
    // ends of its first and last element.
    NearestEndSearch frie(ender);
    frie.Remove(0);
    std::vector<bool> tatt(n, false);
    tatt[0] = true;
    std::size_t foersteFrie = 1;
    auto ta = [&](std::size_t i) {
        frie.Remove(i);
        tatt[i] = true;
        while (foersteFrie < n && tatt[foersteFrie]) ++foersteFrie;
    };

    // The chain by position, each with whether it is turned.
    std::deque<ChainLink> kjede{{0, byttet && foersteSlutt}};
    for (std::size_t k = 1; k < n; ++k) {
        const ChainLink& foran = kjede.front();
        const ChainLink& bak = kjede.back();
        NearestEndSearch::Result e1;
        NearestEndSearch::Result e2;
        const bool har2 = frie.FindFrom(bak.element, !bak.reversed, e2);
        // At the chain's start only a strictly nearer end matters, and none is nearer
        // than one on the chain's end.
        const bool har1 = !(har2 && e2.distance == 0.0) &&
                          frie.FindFrom(foran.element, foran.reversed, e1,
                                        har2 ? e2.distance : std::numeric_limits<double>::max());
        if (har1 && (!har2 || e2.distance > e1.distance)) {
            // Turned when its start is the end found, so that its end meets the chain.
            ta(e1.element);
            kjede.push_front({e1.element, !e1.end});
        } else if (har2) {
            ta(e2.element);
            kjede.push_back({e2.element, e2.end});
        } else {
            // No free end has a distance at all (coordinates that are not finite): the
            // scan's answer is then the chain's first element, which moves behind the
            // first free element, as it always has.
            const std::size_t fri = foersteFrie;
            ta(fri);
            const ChainLink foerst = kjede.front();
            kjede.pop_front();
            kjede.push_back({fri, false});
            kjede.push_back(foerst);
        }
    }
    std::vector<ChainLink> resultat;
    resultat.reserve(n);
    for (const ChainLink& ledd : kjede) resultat.push_back({element(ledd.element), ledd.reversed});
    return resultat;
}

void OrderChain(std::vector<std::unique_ptr<Element>>& elements, const Point& start) {
    std::vector<std::pair<Point, Point>> ends;
    ends.reserve(elements.size());
    for (const auto& e : elements) ends.emplace_back(e->startPoint(), e->endPoint());
    std::vector<std::unique_ptr<Element>> ordered;
    ordered.reserve(elements.size());
    for (const ChainLink& link : ChainOrder(ends, start)) {
        ordered.push_back(std::move(elements[link.element]));
        if (link.reversed) ordered.back()->Snu();
    }
    elements.swap(ordered);
}

}  // namespace hkurv
