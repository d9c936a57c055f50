#pragma once
// Counts every allocation of a test program through new while a test asks for it
// (testsupport::Allokeringer). It replaces the program's global new and delete, so
// exactly one source file of a test program includes it. Aligned allocations are
// left to the library's own forms, new and delete alike.

#include <cstdint>
#include <cstdlib>
#include <new>

namespace testsupport::counting {
inline bool telle = false;
inline std::uint64_t antallNew = 0;
}  // namespace testsupport::counting

void* operator new(std::size_t n) {
    if (testsupport::counting::telle) ++testsupport::counting::antallNew;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too (std::stable_sort's buffer uses them): every block freed here
// must have come from the same malloc.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (testsupport::counting::telle) ++testsupport::counting::antallNew;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testsupport {

// The allocations through new while f runs.
template <class F>
std::uint64_t Allokeringer(F&& f) {
    counting::antallNew = 0;
    counting::telle = true;
    f();
    counting::telle = false;
    return counting::antallNew;
}

}  // namespace testsupport
