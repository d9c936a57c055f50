#include "core/action/Command.h"

#include "core/persistent/Persistent.h"
#include "core/registration/ClassTags.h"

namespace Action {

Command::~Command() = default;

const std::string& Command::StaticTag() {
    static const std::string tag(Persistent::tags::CMND);
    return tag;
}

const std::string& Command::Tag() const { return StaticTag(); }

int Command::Version() const { return kVersion; }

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

std::unique_ptr<Command> Command::CloneCommand() const {
    std::unique_ptr<Persistent::Class> clone = Clone();
    auto* command = dynamic_cast<Command*>(clone.get());
    if (!command) throw Persistent::XType(clone ? clone->Tag() : std::string("NULL"), StaticTag());
    clone.release();
    return std::unique_ptr<Command>(command);
}

}  // namespace Action
