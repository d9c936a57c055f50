/*
 * Makes the table view from its class name and finds an open one again by the alignment it shows.
 */
#include "alignment/vertical/gui/VerticalViews.h"

#include "alignment/vertical/gui/VertikalkurvaturDataView.h"

namespace VerticalViews {

QWidget* LagVertikalVisning(const std::string& klassenavn, Vertikalkurvatur& dokument, QWidget* parent) {
    if (klassenavn == kDataViewKlasse) return new VertikalkurvaturDataView(dokument, parent);
    return nullptr;
}

VertikalkurvaturDataView* FinnDataView(const std::vector<QWidget*>& vinduer, const Vertikalkurvatur& dokument) {
    for (QWidget* w : vinduer) {
        if (!w) continue;
        auto* v = dynamic_cast<VertikalkurvaturDataView*>(w);
        // The window may be a frame around the view, so its descendants are searched too.
        if (!v) v = w->findChild<VertikalkurvaturDataView*>();
        // Compared by address: a view of another alignment with equal contents is no match.
        if (v && &v->GiKurvatur() == &dokument) return v;
    }
    return nullptr;
}

}  // namespace VerticalViews
