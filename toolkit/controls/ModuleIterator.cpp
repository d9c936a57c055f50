/*
 * Collects the modules of a process once, when a ToolhelpSnapshot is constructed, and lets
 * ModuleIterator step through the resulting vector. For the own process the loader calls Collect
 * for its objects in turn; for another one, FromMaps merges the lines of its maps file by path.
 * Both give a module one range from its lowest address to its highest end, gaps included. An
 * iterator points into the snapshot, which therefore has to outlive its use.
 */
#include "toolkit/controls/ModuleIterator.h"

#include "toolkit/help/SystemError.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <link.h>
#include <unistd.h>

namespace tkl {
namespace {

std::string OwnExecutable() {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

void Fill(ModuleEntry& e, int pid, std::string path) {
    e.processId = pid;
    e.exePath = std::move(path);
    e.module = std::filesystem::path(e.exePath).filename().string();
}

// Callback of dl_iterate_phdr, with the vector to fill in data. A nonzero result would end the
// walk, so skipped objects return 0 too.
int Collect(dl_phdr_info* info, std::size_t, void* data) {
    auto& modules = *static_cast<std::vector<ModuleEntry>*>(data);
    std::uintptr_t low = UINTPTR_MAX, high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        low = std::min(low, start);
        high = std::max(high, static_cast<std::uintptr_t>(start + ph.p_memsz));
    }
    // Still at its start value when the object has no PT_LOAD segment, and so no range to report.
    if (low == UINTPTR_MAX) return 0;
    std::string name = info->dlpi_name ? info->dlpi_name : "";
    // The program itself has no name here; the vDSO has no file behind it.
    if (name.empty()) {
        // The loader reports the program first, so a nameless object is taken for it only while
        // the list is empty.
        if (!modules.empty()) return 0;
        name = OwnExecutable();
    }
    ModuleEntry e;
    Fill(e, static_cast<int>(getpid()), name);
    e.baseAddress = low;
    e.baseSize = high - low;
    modules.push_back(std::move(e));
    return 0;
}

std::vector<ModuleEntry> FromMaps(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    if (!in) ThrowLastError();
    std::vector<ModuleEntry> modules;
    // Holds positions rather than pointers, which would dangle when the vector grows.
    std::map<std::string, std::size_t> index;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        fields >> range >> perms >> offset >> device >> inode;
        // Takes the whole rest of the line, because a path may contain spaces.
        std::getline(fields >> std::ws, path);
        // Drops anonymous mappings, which have no path, and entries such as [heap] and [stack].
        if (path.empty() || path.front() != '/') continue;
        const auto dash = range.find('-');
        if (dash == std::string::npos) continue;
        const std::uintptr_t start = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        auto [it, added] = index.try_emplace(path, modules.size());
        if (added) {
            ModuleEntry e;
            Fill(e, pid, path);
            e.baseAddress = start;
            e.baseSize = end - start;
            modules.push_back(std::move(e));
        } else {
            ModuleEntry& e = modules[it->second];
            // Both bounds are computed before either field changes, since the old end depends on
            // the old base. 0x1000-0x2000 followed by 0x4000-0x5000 gives base 0x1000 and size
            // 0x4000.
            const std::uintptr_t low = std::min(e.baseAddress, start);
            const std::uintptr_t high = std::max(e.baseAddress + e.baseSize, end);
            e.baseAddress = low;
            e.baseSize = high - low;
        }
    }
    return modules;
}

}  // namespace

ToolhelpSnapshot::ToolhelpSnapshot(unsigned, int processId) {
    if (processId == 0 || processId == static_cast<int>(getpid())) dl_iterate_phdr(Collect, &modules_);
    else modules_ = FromMaps(processId);
}

ModuleIterator::ModuleIterator(const ToolhelpSnapshot& snapshot) : snapshot_(&snapshot) {
    if (snapshot.Modules().empty()) snapshot_ = nullptr;
    else entry_ = snapshot.Modules().front();
}

const ModuleEntry& ModuleIterator::operator*() const {
    if (!snapshot_) throw std::runtime_error("tkl::ModuleIterator::operator *: Invalid dereference!");
    return entry_;
}

ModuleIterator& ModuleIterator::operator++() {
    if (!snapshot_) return *this;
    if (++index_ < snapshot_->Modules().size()) {
        entry_ = snapshot_->Modules()[index_];
    } else {
        snapshot_ = nullptr;
        index_ = 0;
        // Comparison looks at the entries alone, so clearing this one makes a finished iterator
        // equal to a default-constructed one.
        entry_ = ModuleEntry{};
    }
    return *this;
}

}  // namespace tkl
