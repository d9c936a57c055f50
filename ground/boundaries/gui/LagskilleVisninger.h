#pragma once
// The point views of the measured boundaries, made through each boundary's
// KorrigertLagskille::LagTabellView: one maker per kind, registered at start-up
// by the application (and by the tests that open the views that way).

// Registers the makers of the five kinds' point views.
void RegistrerLagskilleVisninger();
