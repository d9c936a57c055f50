#pragma once
// The view history of a graphic window: every zoom, pan and scale change the user
// makes is a small command that knows the view before and after it, so that
// "Gå tilbake" (Backspace, Alt+Left) can return to the previous view and Alt+Right
// go forward again. The history is the window's own, apart from the document's
// undo history, holds at most 101 entries and is never saved.
//
// Quick changes merge: a command recorded within 500 ms of the previous one, or
// the second and later commands of one gesture (a drag, scroll-bar tracking),
// merge into the last entry when both are of the same class, so that going back
// jumps over the whole movement at once. A series of quick changes merges only for
// a bounded time from its first change: a long run of wheel turns becomes several
// entries. A gesture stays one entry however long it lasts.

#include "ui/window/Visning.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace GrafiskVindu {

class Command {
public:
    explicit Command(Visning& vindu) : vindu_(&vindu) {}
    virtual ~Command() = default;

    // Merges an earlier command into this one (this one then starts at the earlier
    // one's old view). False when it cannot.
    virtual bool Flett(const Command& tidligere);
    virtual void Utfoer() = 0;
    virtual void Angre() = 0;
    // Whether the command changes the view at all.
    virtual bool ErEndring() const { return true; }
    virtual std::unique_ptr<Command> Kopi() const = 0;

    Visning& Vindu() const { return *vindu_; }

private:
    Visning* vindu_;
};

// Merging with an earlier command of the same class T.
template <class T>
class MergeCommand : public Command {
public:
    using Command::Command;

    bool Flett(const Command& tidligere) override {
        if (const T* t = dynamic_cast<const T*>(&tidligere)) {
            OvertaStart(*t);
            return true;
        }
        return false;
    }
    std::unique_ptr<Command> Kopi() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }

    // Takes over the old view of the earlier command.
    virtual void OvertaStart(const T& tidligere) = 0;
};

class PanCommand : public MergeCommand<PanCommand> {
public:
    PanCommand(Visning& vindu, const Punkt& nyttSenter, const Punkt& gammeltSenter)
        : MergeCommand(vindu), nyttSenter(nyttSenter), gammeltSenter(gammeltSenter) {}

    void Utfoer() override;
    void Angre() override;
    // The centres differ in x or y, compared exactly (NaN counts as different).
    bool ErEndring() const override;
    void OvertaStart(const PanCommand& tidligere) override { gammeltSenter = tidligere.gammeltSenter; }

    Punkt nyttSenter;
    Punkt gammeltSenter;
};

class ZoomCommand : public MergeCommand<ZoomCommand> {
public:
    ZoomCommand(Visning& vindu, const XYMaalestokk& nyMaalestokk, const XYMaalestokk& gammelMaalestokk)
        : MergeCommand(vindu), nyMaalestokk(nyMaalestokk), gammelMaalestokk(gammelMaalestokk) {}

    void Utfoer() override;
    void Angre() override;
    // The scales differ on an axis (Maalestokk::operator==: by a millionth of the
    // larger or more).
    bool ErEndring() const override;
    void OvertaStart(const ZoomCommand& tidligere) override { gammelMaalestokk = tidligere.gammelMaalestokk; }

    XYMaalestokk nyMaalestokk;
    XYMaalestokk gammelMaalestokk;
};

class ZoomAndPanCommand : public MergeCommand<ZoomAndPanCommand> {
public:
    ZoomAndPanCommand(Visning& vindu, const XYMaalestokk& nyMaalestokk, const Punkt& nyttSenter,
                      const XYMaalestokk& gammelMaalestokk, const Punkt& gammeltSenter)
        : MergeCommand(vindu),
          nyMaalestokk(nyMaalestokk),
          nyttSenter(nyttSenter),
          gammelMaalestokk(gammelMaalestokk),
          gammeltSenter(gammeltSenter) {}

    // Scale first, then centre; going back in the opposite order.
    void Utfoer() override;
    void Angre() override;
    bool ErEndring() const override;
    void OvertaStart(const ZoomAndPanCommand& tidligere) override {
        gammelMaalestokk = tidligere.gammelMaalestokk;
        gammeltSenter = tidligere.gammeltSenter;
    }

    XYMaalestokk nyMaalestokk;
    Punkt nyttSenter;
    XYMaalestokk gammelMaalestokk;
    Punkt gammeltSenter;
};

class CommandHistory {
public:
    // Milliseconds of a running clock that may wrap (32 bits).
    using Klokke = std::function<std::uint32_t()>;
    static constexpr std::size_t kMaksAntall = 101;
    // A change within this many milliseconds of the one before merges...
    static constexpr std::uint32_t kFletteTid = 500;
    // ...as long as the series of quick changes began at most this many ms ago.
    static constexpr std::uint32_t kMaksSerieTid = 2000;

    // Without a clock: the process's steady clock.
    explicit CommandHistory(Klokke klokke = {});
    CommandHistory(const CommandHistory&) = delete;
    CommandHistory& operator=(const CommandHistory&) = delete;
    virtual ~CommandHistory() = default;

    // Records a view change (the command is taken over).
    void LeggTil(std::unique_ptr<Command> c);
    // Goes back one view: Angre of the command before the position. False at the
    // beginning.
    bool GaaTilbake();
    // Goes forward one view: Utfoer of the command at the position. False at the end.
    bool GaaFremover();
    bool KanGaaTilbake() const { return posisjon_ > 0; }
    bool KanGaaFremover() const { return posisjon_ < kommandoer_.size(); }
    // Forgets every command.
    void Toem();
    // The clock that times the additions (tests give their own).
    void SettKlokke(Klokke klokke) {
        if (klokke) klokke_ = std::move(klokke);
    }

    std::size_t Antall() const { return kommandoer_.size(); }
    std::size_t Posisjon() const { return posisjon_; }
    const Command& Gi(std::size_t i) const { return *kommandoer_.at(i); }

    // -1: no gesture runs; 0 when a drag or thumb tracking begins, counted up by each
    // addition while it runs.
    int gestTeller = -1;

private:
    Klokke klokke_;
    std::deque<std::unique_ptr<Command>> kommandoer_;
    std::size_t posisjon_ = 0;
    std::uint32_t sisteTid_ = 0;
    // When the present series of quick additions began.
    std::uint32_t serieStart_ = 0;
    int raskeTillegg_ = 0;
};

}  // namespace GrafiskVindu
