/*
 * Tells one installed hook when a turn of the event loop begins and ends.
 */
#include "toolkit/busy/EventTurn.h"

namespace tkl::busy {

namespace {
EventTurn::Hook hook = nullptr;
}

void EventTurn::SetHook(Hook h) { hook = h; }

EventTurn::EventTurn() {
    if (hook) hook(true);
}

EventTurn::~EventTurn() {
    if (hook) hook(false);
}

}  // namespace tkl::busy
