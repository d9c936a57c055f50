#pragma once
// The kind of a dialog's text field that the project keeps: it holds what a project
// file's text line holds (PSL::kLongestProjectText as written, an escaped character
// counting two), refused in words past it, so that a text typed is kept whole and
// what is saved opens again.

#include "toolkit/controls/TextFields.h"

tkl::owl::TextKind ProjectTextKind();
