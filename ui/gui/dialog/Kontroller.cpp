/*
 * Creates labels, push buttons, check boxes and radio buttons as children of the given parent,
 * which owns and deletes them; placing them in a layout is left to the caller.
 */
#include "ui/gui/dialog/Kontroller.h"

#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

QLabel* LagEtikett(QWidget* forelder, int id, std::string_view tekst, QWidget* kontroll) {
    auto* l = new QLabel(platform::toQt(tekst), forelder);
    if (id) tkl::owl::SetControlId(l, id);
    if (kontroll) l->setBuddy(kontroll);
    return l;
}

QPushButton* LagKnapp(QWidget* forelder, int id, std::string_view tekst) {
    auto* b = new QPushButton(platform::toQt(tekst), forelder);
    tkl::owl::SetControlId(b, id);
    // Inside a QDialog a push button is auto-default from the start, and would become the default
    // button on getting focus.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* LagAvkryssing(QWidget* forelder, int id, std::string_view tekst) {
    auto* c = new QCheckBox(platform::toQt(tekst), forelder);
    tkl::owl::SetControlId(c, id);
    return c;
}

QRadioButton* LagRadioknapp(QWidget* forelder, int id, std::string_view tekst) {
    auto* r = new QRadioButton(platform::toQt(tekst), forelder);
    tkl::owl::SetControlId(r, id);
    return r;
}
