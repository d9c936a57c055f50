/*
 * Every table hook ends in Report, which marks the document dirty before notifying views of a
 * completed change.
 */
#include "core/tables/TabellDoc.h"

TabellDocBase::TabellDocBase(platform::Document* parent) : platform::Document(parent) {}

TabellDocBase::~TabellDocBase() = default;

bool TabellDocBase::CanClose() { return true; }

bool TabellDocBase::SkalVarsle() const { return true; }

// The dirty mark does not depend on SkalVarsle, so a change made while views are silenced still
// counts.
void TabellDocBase::Report(int offset, platform::NotifyItem item, bool changed) {
    if (changed) SetDirty(true);
    if (SkalVarsle()) NotifyViews(GiHendelsesbase() + offset, item);
}

void TabellDocBase::Tilfoeyd(unsigned i) { Report(kTilfoeyd, i, true); }

void TabellDocBase::SkalSlettes(unsigned i) { Report(kSkalSlettes, i, false); }

void TabellDocBase::Slettet(unsigned i) { Report(kSlettet, i, true); }

void TabellDocBase::SkalEndres(unsigned i) { Report(kSkalEndres, i, false); }

void TabellDocBase::Endret(unsigned i, unsigned j) {
    // The pair is a local array, so its pointer is good only until Report returns.
    int pair[2] = {static_cast<int>(i), static_cast<int>(j)};
    Report(kEndret, platform::notifyItem(pair), true);
}

void TabellDocBase::Toemt() { Report(kToemt, 0, true); }
