/*
 * Holds the parts of the point views that do not depend on the point type: keys and menu, the
 * error box, nearest-row searches and strict number reading. The view templates call them with the
 * rows' offsets or steps, and turn the index that comes back into the row to select.
 */
#include "ground/boundaries/gui/LagskilleTabellView.h"

#include <QKeySequence>

#include <cmath>

namespace {
QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }
}  // namespace

platform::ActionTable LagskilleViewHandlinger(const LagskilleViewOppsett& o) {
    return platform::ActionTable{
        {o.tilfoey, o.tilfoeyTekst, {ctrl(Qt::Key_T)}},
        {o.slett, o.slettTekst, {QKeySequence(Qt::Key_Delete)}},
        {o.endre, o.endreTekst, {ctrl(Qt::Key_E), ctrl(Qt::Key_Return), ctrl(Qt::Key_Enter)}},
        {tkl::owl::TTableBox::CM_EDITCUT, "", {ctrl(Qt::Key_X)}},
        {tkl::owl::TTableBox::CM_EDITCOPY, "", {ctrl(Qt::Key_C)}},
        {tkl::owl::TTableBox::CM_EDITCOPY + 1, "", {ctrl(Qt::Key_V)}},
        {TabellViewBase::CM_SHORTCUTMENU, "",
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_F10)}},
    };
}

platform::MenuDescription LagskilleViewMeny(const LagskilleViewOppsett& o) {
    return LagskilleViewHandlinger(o).Menu({o.tilfoey, o.slett, o.endre});
}

void VisLagskilleFeil(const LagskilleViewOppsett& o, QWidget* parent) {
    platform::MessageBox(tkl::LoadStringA(o.feilTekst), tkl::LoadStringA(o.feilTittel),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION, parent);
}

int NaermesteSorterteRad(const std::vector<double>& avstander, double x) {
    const int n = static_cast<int>(avstander.size());
    if (n == 0) return -1;
    // The search ends at the first offset strictly above x, so x equal to an offset lands between
    // that row and the next. With offsets 0, 4, 10 and x = 7, etter is 2 and midt is 7, giving row
    // 2; x = 6.9 gives row 1.
    int etter = 0;
    while (etter < n && !(avstander[static_cast<std::size_t>(etter)] > x)) ++etter;
    if (etter == n) return n - 1;
    if (etter == 0) return 0;
    const double midt = (avstander[static_cast<std::size_t>(etter - 1)] + avstander[static_cast<std::size_t>(etter)]) / 2;
    return x < midt ? etter - 1 : etter;
}

int FinnNaermestePunkt(double d, const std::vector<double>& steg) {
    // The centre row is the first candidate, at distance d. With d = 5 and steps 2, 2, 3 the
    // distances are 3, 1, 2, so the loop breaks at the third and returns 1.
    double best = d;
    int k = -1;
    double sum = 0.0;
    for (std::size_t i = 0; i < steg.size(); ++i) {
        sum += steg[i];
        const double diff = d - sum;
        // Stopping here relies on steps above zero: the sums then grow, and a distance that has
        // stopped shrinking cannot shrink again.
        if (!(best > std::fabs(diff))) break;
        k = static_cast<int>(i);
        best = std::fabs(diff);
    }
    return k;
}

double LesInntastetTall(const std::string& tekst, int desimaler) {
    const std::optional<double> v = LesTall(tekst, desimaler);
    if (!v) throw XIkkeTall(tekst);
    return *v;
}
