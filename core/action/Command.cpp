/*
 * Gives commands their shared defaults: a base part of header and end alone, validity that holds
 * unless overridden, and cloning with the result typed as a command.
 */
#include "core/action/Command.h"

#include "core/persistent/Persistent.h"
#include "core/psl/Storable.h"

namespace Action {

Command::~Command() = default;

void Command::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    out.EndObject(header);
}

void Command::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    in.EndObject(header);
}

bool Command::IsValid() { return true; }

void Command::CheckImport() const { PSL::CheckImport(*this); }

std::unique_ptr<Command> Command::CloneCommand() const {
    std::unique_ptr<Persistent::Class> clone = Clone();
    // A null clone also makes the cast null, so both cases throw; ownership moves only after the
    // cast succeeds.
    auto* command = dynamic_cast<Command*>(clone.get());
    if (!command) throw Persistent::XType(clone ? clone->Tag() : std::string("NULL"), StaticTag());
    clone.release();
    return std::unique_ptr<Command>(command);
}

}  // namespace Action
