#include "core/services/HistoryService.h"

HistoryService::~HistoryService() = default;

void HistoryService::TellContentReplaced() {
    if (HistoryService* service = Installed()) service->ContentReplaced();
}
