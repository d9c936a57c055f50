#pragma once
// Stands for the application's history service in a test: installed for as long as
// it lives, it counts how often a document said its content was replaced and, when
// given a history, empties it as the application empties its own.

#include "core/action/History.h"
#include "core/services/HistoryService.h"

namespace testsupport {

class RecordingHistoryService : public HistoryService {
public:
    explicit RecordingHistoryService(Action::History* history = nullptr)
        : history_(history), previous_(HistoryService::Install(this)) {}
    ~RecordingHistoryService() override { HistoryService::Install(previous_); }
    RecordingHistoryService(const RecordingHistoryService&) = delete;
    RecordingHistoryService& operator=(const RecordingHistoryService&) = delete;

    void ContentReplaced() override {
        ++replaced;
        if (history_) history_->Clear();
    }

    int replaced = 0;

private:
    Action::History* history_;
    HistoryService* previous_;
};

}  // namespace testsupport
