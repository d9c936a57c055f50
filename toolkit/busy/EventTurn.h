#pragma once
// A long task that turns the event loop (to show its progress, to take an Escape)
// brackets the turn with an EventTurn. What the loop does meanwhile (a window painted,
// the parts it makes when first asked for) belongs to the program as a whole, not to
// the scope the task set up for itself: a layer above that keeps such a scope (the
// message channel of a set of parts made to be looked at and dropped) installs a
// hook that steps out of it for the turn and back in afterwards.

namespace tkl::busy {

class EventTurn {
public:
    // Called with true when a turn begins, with false when it ends; turns nest.
    using Hook = void (*)(bool begins);
    // One hook for the program; null for none.
    static void SetHook(Hook hook);

    EventTurn();
    ~EventTurn();
    EventTurn(const EventTurn&) = delete;
    EventTurn& operator=(const EventTurn&) = delete;
};

}  // namespace tkl::busy
