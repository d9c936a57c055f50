#include "core/services/HistoryService.h"

namespace {
HistoryService* installed = nullptr;
}

HistoryService::~HistoryService() {
    if (installed == this) installed = nullptr;
}

HistoryService* HistoryService::Installed() { return installed; }

HistoryService* HistoryService::Install(HistoryService* service) {
    HistoryService* previous = installed;
    installed = service;
    return previous;
}

void HistoryService::TellContentReplaced() {
    if (installed) installed->ContentReplaced();
}
