#pragma once
// The modules (the program and its shared objects) loaded in a process, as the
// about box lists them. The own process is read from the dynamic loader; another
// process from /proc/<pid>/maps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tkl {

struct ModuleEntry {
    int processId = 0;
    std::uintptr_t baseAddress = 0;
    std::size_t baseSize = 0;  // from the lowest to the end of the highest loaded segment
    std::string module;        // file name
    std::string exePath;       // full path

    friend bool operator==(const ModuleEntry&, const ModuleEntry&) = default;
};

inline constexpr unsigned TH32CS_SNAPMODULE = 0x8;

// The list of modules at the moment it is made. Process id 0 is the own process.
// A process that cannot be read throws tkl::LastError.
class ToolhelpSnapshot {
public:
    ToolhelpSnapshot(unsigned flags, int processId);

    const std::vector<ModuleEntry>& Modules() const { return modules_; }

private:
    std::vector<ModuleEntry> modules_;
};

class ModuleIterator {
public:
    // The end iterator.
    ModuleIterator() = default;
    // The first module of the snapshot (the end iterator when it holds none).
    explicit ModuleIterator(const ToolhelpSnapshot& snapshot);

    // Throws std::runtime_error "tkl::ModuleIterator::operator *: Invalid
    // dereference!" at the end.
    const ModuleEntry& operator*() const;
    const ModuleEntry* operator->() const { return &**this; }
    ModuleIterator& operator++();

    // Equal when the current entries are equal (the end's entry is empty).
    friend bool operator==(const ModuleIterator& a, const ModuleIterator& b) { return a.entry_ == b.entry_; }

private:
    const ToolhelpSnapshot* snapshot_ = nullptr;
    std::size_t index_ = 0;
    ModuleEntry entry_;
};

}  // namespace tkl
