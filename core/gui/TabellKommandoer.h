#pragma once
// How table views and element dialogs change a table: each call builds the undoable
// table command (add, change, delete) on the table and executes it through the
// global command history, so that undo and redo restore the table. A refused change
// throws the command's error (std::runtime_error, "Tilfoey sviktet", "Endre sviktet",
// "Slett sviktet") and leaves the table unchanged.
//
// The element type X takes part in the table commands (TabellHandling::
// ElementKommandoer<X>), and the table must be known to the reference master, since
// the commands name their table by its reference.

#include "core/action/History.h"
#include "core/tables/TabellHandling.h"

template <class X, class M = TabellHandling::DynamicMemento<X>>
struct TabellKommandoer {
    using R = TabellHandling::Redigering<X, M>;
    using Tilfoey = TabellHandling::TilfoeyElement<X, typename R::TilfoeyElementTraits, M>;
    using Endre = TabellHandling::EndreElement<X, typename R::EndreElementTraits, M>;
    using Slett = TabellHandling::SlettElement<X, typename R::SlettElementTraits, M>;

    static void TilfoeyElement(TabellT<X>& tabell, const X& element, unsigned posisjon) {
        Tilfoey kommando(tabell, element, posisjon);
        Action::GlobalHistory::Instance()->Execute(kommando);
    }
    static void EndreElement(TabellT<X>& tabell, const X& element, unsigned indeks) {
        Endre kommando(tabell, element, indeks);
        Action::GlobalHistory::Instance()->Execute(kommando);
    }
    static void SlettElement(TabellT<X>& tabell, unsigned indeks) {
        Slett kommando(tabell, indeks);
        Action::GlobalHistory::Instance()->Execute(kommando);
    }
};
