#pragma once
// A view that records every notification of a document as text, so tests can compare
// what the document told its views: "offset:item" with the offset from the
// document's event base, and "4:old>new" for a change (event base+4 carries a pair).

#include "platform/Document.h"

#include <string>
#include <vector>

namespace testsupport {

class RecordingView : public platform::View {
public:
    explicit RecordingView(int base) : base(base) {}
    bool Notify(int event, platform::NotifyItem item) override {
        const int offset = event - base;
        if (offset == 4) {
            const int* pair = platform::notifyPointer<int>(item);
            log.push_back("4:" + std::to_string(pair[0]) + ">" + std::to_string(pair[1]));
        } else {
            log.push_back(std::to_string(offset) + ":" + std::to_string(item));
        }
        return true;
    }
    // What was recorded since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    int base;
    std::vector<std::string> log;
};

// The same, for a document type with its event base in T::kHendelsesbase.
template <class T>
class RecordingViewOf : public RecordingView {
public:
    RecordingViewOf() : RecordingView(T::kHendelsesbase) {}
};

}  // namespace testsupport
