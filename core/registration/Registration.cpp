/*
 * Collects creator pointers in any order, sorts them by their slot in the start-up table and hands
 * them to a Master. StartUp drives this, and the tags it registered stay in startedTags so that
 * ShutDown can later unregister exactly those.
 */
#include "core/registration/Registration.h"

#include "core/registration/ClassTags.h"

#include <algorithm>
#include <stdexcept>

namespace Persistent {

namespace {
std::vector<std::string>& startedTags() {
    static std::vector<std::string> tags;
    return tags;
}
}  // namespace

// Only the creator's address is kept, so the object must live at least until registration is done.
void Registration::Add(const Creator& creator) {
    const std::string& tag = creator.Tag();
    const bool known = std::any_of(offered_.begin(), offered_.end(),
                                   [&](const Creator* c) { return c->Tag() == tag; });
    if (!known) offered_.push_back(&creator);
}

std::vector<std::string> RegisterInStartUpOrder(const Registration& registration, Master& master) {
    std::vector<std::pair<int, const Creator*>> ordered;
    ordered.reserve(registration.Offered().size());
    // Every position is looked up before the first Register call below, so an unknown tag leaves
    // the master untouched.
    for (const Creator* creator : registration.Offered()) {
        const int position = StartUpPosition(creator->Tag());
        if (position < 0) {
            throw std::logic_error("Persistent::StartUp: class tag \"" + creator->Tag() +
                                   "\" is not in the start-up table");
        }
        ordered.emplace_back(position, creator);
    }
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> tags;
    tags.reserve(ordered.size());
    for (const auto& [position, creator] : ordered) {
        master.Register(creator->Tag(), creator);
        tags.push_back(creator->Tag());
    }
    return tags;
}

void StartUp(std::initializer_list<RegistrationFunction> functions) {
    // This also empties startedTags, so if a function or the table check throws, a later ShutDown
    // finds nothing to undo.
    ShutDown();
    Registration registration;
    for (RegistrationFunction function : functions) function(registration);
    startedTags() = RegisterInStartUpOrder(registration, Master::Instance());
}

void ShutDown() {
    std::vector<std::string>& tags = startedTags();
    for (auto it = tags.rbegin(); it != tags.rend(); ++it) Master::Instance().Unregister(*it);
    tags.clear();
}

}  // namespace Persistent
