#pragma once
// The persistent classes of the project library.

namespace Persistent {
class Registration;
}

void RegisterProjectClasses(Persistent::Registration& registration);
