/*
 * Passes the notice of replaced content outwards through nested Holds to the service.
 */
#include "core/services/HistoryService.h"

HistoryService::~HistoryService() = default;

namespace {
HistoryService::Hold* heldBy = nullptr;
}

void HistoryService::TellContentReplaced() {
    if (heldBy) {
        heldBy->replaced_ = true;
        return;
    }
    if (HistoryService* service = Installed()) service->ContentReplaced();
}

HistoryService::Hold::Hold() : outer_(heldBy) { heldBy = this; }

HistoryService::Hold::~Hold() {
    // Restored first, so that the notice reaches the outer Hold and not this dying one.
    heldBy = outer_;
    if (replaced_ && !recorded_) TellContentReplaced();
}
