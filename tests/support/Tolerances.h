#pragma once
// The closeness the tests demand of computed numbers, by name, so that one closeness
// has one name everywhere and a comparison says what it expects. Absolute unless a
// test scales one by the size of the value (a relative tolerance).

namespace testsupport::tolerance {

// A few units in the last place of a value about 1: one or two operations.
inline constexpr double kLastBits = 1e-15;
// Equal but for rounding: values that come out exactly in exact arithmetic.
inline constexpr double kExact = 1e-12;
// Longer computations: trigonometry, iterations, chains of elements, undo and redo.
inline constexpr double kTight = 1e-9;
// Values computed from rounded input or by numerical integration.
inline constexpr double kFine = 1e-7;
// A micrometre, or a millionth of a value about 1 (single-precision values).
inline constexpr double kMicro = 1e-6;
// A millimetre: coordinates that pass through files written to the millimetre.
inline constexpr double kMillimetre = 1e-3;

}  // namespace testsupport::tolerance
