#pragma once
// Undoable commands: every change the user makes to a project is an object that can
// do the change, undo it, say whether it can be done, describe itself for the undo
// lists and write itself to an object stream.

#include "core/persistent/ClassDeclaration.h"
#include "core/registration/ClassTags.h"

#include <ios>
#include <memory>
#include <string>

namespace Action {

class Command : public Persistent::Class {
public:
    ~Command() override;

    // "CMND", version 1: the base part every command writes inside itself.
    TAVO_PERSISTENT_CLONE_BY_HAND(Persistent::tags::CMND, 1)
    // Every command belongs to the family of its base part: readers that expect a
    // command refuse any other class before they make it (Persistent::ReadObjectAs).
    static constexpr std::string_view kFamily = Persistent::tags::CMND;

    // Writes the base part: an object "CMND" 1 with no fields.
    void Write(Persistent::TOStream& out) const override;
    // Reads the base part: its header and its end.
    void Read(Persistent::TIStream& in) override;

    // Performs the change (also used for redo).
    virtual void Do() = 0;
    // Reverts what Do did.
    virtual void Undo() = 0;
    // Whether the command can be done now.
    virtual bool IsValid();
    // Names the command in the undo and redo lists.
    virtual std::string Description() = 0;
    // Passes what Do would put into the project through the gate of every import
    // (PSL::CheckImport) and throws its refusal; asked of a command that comes from
    // outside (a command-history file) before it is replayed. By default the
    // command's own values; a command that keeps what it brings in as text of its own
    // (an element's memento) checks that instead.
    virtual void CheckImport() const;
    // Where the values the command brings in stood in the text it was read from (a
    // command-history file or the recovery journal), so that a refusal of them names
    // their line rather than the command's first; -1 for a command that was not read,
    // or one that cannot tell.
    virtual std::streamoff ValuesPlace() const { return -1; }

    // Clone as a command.
    std::unique_ptr<Command> CloneCommand() const;

protected:
    Command() = default;
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;
};

}  // namespace Action
