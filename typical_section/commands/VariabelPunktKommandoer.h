#pragma once
// The undoable commands on the points of a station-dependent variable: add
// ("CVAT"), change ("CVAE") and delete ("CVAS") one point, the table commands of the
// core over VariabelPunkt. Their undo-list texts name the point as "parameter #n".

#include "core/registration/ClassTags.h"
#include "core/tables/TabellHandling.h"
#include "core/variables/VariabelDoc.h"

template <>
struct TabellHandling::ElementKommandoer<VariabelPunkt> {
    static constexpr std::string_view kBase = Persistent::tags::CVAB;
    static constexpr std::string_view kTilfoey = Persistent::tags::CVAT;
    static constexpr std::string_view kEndre = Persistent::tags::CVAE;
    static constexpr std::string_view kSlett = Persistent::tags::CVAS;
    static constexpr int kSubstantiv = 16000;  // "parameter"
};

using VariabelPunktMemento = TabellHandling::DynamicMemento<VariabelPunkt>;
using VariabelPunktRedigering = TabellHandling::Redigering<VariabelPunkt, VariabelPunktMemento>;

// TilfoeyVariabelPunkt(variable, point, 0): Do inserts the point at its station and
// keeps the index it got; Undo deletes it.
using TilfoeyVariabelPunkt =
    TabellHandling::TilfoeyElement<VariabelPunkt, VariabelPunktRedigering::TilfoeyElementTraits,
                                   VariabelPunktMemento>;
// EndreVariabelPunkt(variable, new point, index).
using EndreVariabelPunkt =
    TabellHandling::EndreElement<VariabelPunkt, VariabelPunktRedigering::EndreElementTraits, VariabelPunktMemento>;
// SlettVariabelPunkt(variable, index).
using SlettVariabelPunkt =
    TabellHandling::SlettElement<VariabelPunkt, VariabelPunktRedigering::SlettElementTraits, VariabelPunktMemento>;
