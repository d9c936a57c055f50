#pragma once
// A working value borrowed from a pool kept for the thread. It comes with the storage
// the last borrower left in it, emptied by the borrower's own rule, and goes back to
// the pool when the borrower ends. Calculations that run once per cross-section grow
// their working lists once between them this way instead of in every section. A
// calculation may start inside another: each borrower has a value of its own.

#include <new>
#include <utility>
#include <vector>

template <class T>
class Laant {
public:
    // Borrows a value and empties it with `tom(value)`.
    template <class Tom>
    explicit Laant(Tom&& tom) {
        std::vector<T>& ledige = Ledige();
        if (!ledige.empty()) {
            verdi_ = std::move(ledige.back());
            ledige.pop_back();
        }
        std::forward<Tom>(tom)(verdi_);
    }
    // Borrows a value and empties it with its clear().
    Laant() : Laant([](T& v) { v.clear(); }) {}
    ~Laant() {
        try {
            Ledige().push_back(std::move(verdi_));
        } catch (const std::bad_alloc&) {
            // Only the reuse of the storage is lost.
        }
    }
    Laant(const Laant&) = delete;
    Laant& operator=(const Laant&) = delete;

    T& operator*() { return verdi_; }
    T* operator->() { return &verdi_; }

private:
    static std::vector<T>& Ledige() {
        thread_local std::vector<T> ledige;
        return ledige;
    }
    T verdi_;
};
