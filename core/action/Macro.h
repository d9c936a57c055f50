#pragma once
// A compound command: its commands done in order and undone in reverse order.

#include "core/action/Command.h"
#include "core/persistent/ClassDeclaration.h"

#include <memory>
#include <vector>

namespace Action {

class Macro : public Command {
public:
    Macro() = default;
    Macro(const Macro& other);
    Macro& operator=(const Macro& other);
    ~Macro() override;

    TAVO_PERSISTENT(Persistent::tags::CMAC, 1)

    void Write(Persistent::TOStream& out) const override;
    // All or nothing: on an error the macro keeps its old commands.
    void Read(Persistent::TIStream& in) override;

    // Does the commands in order. When one fails, those already done are undone
    // again before the error goes on, so the macro is never left half done.
    void Do() override;
    // Undoes the commands in reverse order, with the same guard.
    void Undo() override;
    // True when at least one command is valid; an empty macro is not.
    bool IsValid() override;
    // The descriptions joined by ", " (an empty one adds nothing).
    std::string Description() override;
    // Each of its commands, as each would be checked alone.
    void CheckImport() const override;

    // Appends a clone of the command.
    void Add(const Command& command);
    // Appends the command itself.
    void Add(std::unique_ptr<Command> command);

    std::size_t Size() const { return commands_.size(); }
    Command& At(std::size_t i) const { return *commands_.at(i); }

private:
    std::vector<std::unique_ptr<Command>> commands_;
};

}  // namespace Action
