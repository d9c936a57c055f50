#pragma once
// Texts of the program's string tables by id, as Windows-1252 std::string.
//
// The tables are compiled into the program (platform::StringTable); the current
// language is Norwegian unless set otherwise, and a Faroese text that is missing
// falls back to Norwegian.

#include <string>

namespace tkl {

// Stands for the module whose strings are meant. The program has one set of
// string tables, so every module finds the same texts; the argument is ignored.
using ModuleHandle = const void*;

// The text of string `id`. A missing string throws tkl::LastError (the system's
// text for "no message"), like every failing system call.
std::string LoadStringA(int id, ModuleHandle module = nullptr);

// The empty string for id 0 (without looking anything up), otherwise LoadStringA(id).
std::string LoadStringOrEmpty(int id);

}  // namespace tkl
