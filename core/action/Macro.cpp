#include "core/action/Macro.h"

#include "core/persistent/Persistent.h"

#include <algorithm>

namespace Action {

namespace {

// Reads `count` commands; a null entry or an object that is not a command is refused.
std::vector<std::unique_ptr<Command>> ReadCommands(Persistent::TIStream& in, std::uint64_t count) {
    std::vector<std::unique_ptr<Command>> commands;
    // ReadCount checks the count only on streams that can tell what remains, so the
    // reservation is bounded: a hostile count then fails at the end of the input.
    commands.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, 4096)));
    for (std::uint64_t i = 0; i < count; ++i) {
        std::unique_ptr<Command> command = Persistent::ReadObjectAs<Command>(in);
        if (!command) throw Persistent::XType("NULL", std::string(), in.LastField());
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace

Macro::Macro(const Macro& other) : Command(other) {
    commands_.reserve(other.commands_.size());
    for (const auto& command : other.commands_) commands_.push_back(command->CloneCommand());
}

Macro& Macro::operator=(const Macro& other) {
    if (this != &other) {
        Macro copy(other);
        commands_.swap(copy.commands_);
    }
    return *this;
}

Macro::~Macro() = default;

void Macro::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Command::Write(out);
    out << static_cast<std::uint64_t>(commands_.size());
    for (const auto& command : commands_) Persistent::WritePointer(out, command.get());
    out.EndObject(header);
}

void Macro::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    Command::Read(in);
    const std::uint64_t count = in.ReadCount();
    std::vector<std::unique_ptr<Command>> commands = ReadCommands(in, count);
    in.EndObject(header);
    commands_.swap(commands);
}

void Macro::Do() {
    std::size_t done = 0;
    try {
        for (; done < commands_.size(); ++done) commands_[done]->Do();
    } catch (...) {
        // Leave nothing half done: undo what this call did, newest first.
        while (done > 0) {
            try {
                commands_[--done]->Undo();
            } catch (...) {
            }
        }
        throw;
    }
}

void Macro::Undo() {
    std::size_t left = commands_.size();
    try {
        for (; left > 0; --left) commands_[left - 1]->Undo();
    } catch (...) {
        // Redo what this call undid, oldest first.
        for (std::size_t i = left; i < commands_.size(); ++i) {
            try {
                commands_[i]->Do();
            } catch (...) {
            }
        }
        throw;
    }
}

bool Macro::IsValid() {
    for (const auto& command : commands_) {
        if (command->IsValid()) return true;
    }
    return false;
}

std::string Macro::Description() {
    std::string text;
    for (const auto& command : commands_) {
        const std::string description = command->Description();
        if (!text.empty()) text += ", ";
        text += description;
    }
    return text;
}

void Macro::CheckImport() const {
    for (const auto& command : commands_) command->CheckImport();
}

void Macro::Add(const Command& command) { commands_.push_back(command.CloneCommand()); }

void Macro::Add(std::unique_ptr<Command> command) {
    if (command) commands_.push_back(std::move(command));
}

}  // namespace Action
