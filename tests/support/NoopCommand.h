#pragma once
// A command that does nothing: stands for whatever a history holds when a test only
// cares whether the history was kept or emptied.

#include "core/action/Command.h"

#include <memory>
#include <string>

namespace testsupport {

class NoopCommand : public Action::Command {
public:
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<NoopCommand>(*this); }
    void Do() override {}
    void Undo() override {}
    std::string Description() override { return "noop"; }
};

}  // namespace testsupport
