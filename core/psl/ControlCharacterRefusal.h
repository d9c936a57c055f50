#pragma once
// The writers' refusal of a text with a control character (tkl::IsControlCharacter)
// for a file whose reader refuses one on its line: every reader of a line-based file
// the program also writes (TIStream_PSL::SetRefuseControlCharacters for the imports).
// The text is not changed to fit, it is refused before anything is written.

#include "core/psl/Storable.h"

#include <string>

namespace PSL {

// what(): "<what> «<text>» <where> har et kontrolltegn (tegn nr. <n>, kode <c>), som
// ingen linje i en tekstfil kan ha: ..." with the text as a message shows it.
class XControlCharacterText : public XWriteRefused {
public:
    XControlCharacterText(const std::string& text, const std::string& what, const std::string& where);
};

// Throws XControlCharacterText when `text` has a control character; `what` names the
// text and `where` what it belongs to, in the user's words ("Kumnummeret", "i
// ledningen «VL»"; "" for nothing).
void CheckNoControlCharacter(const std::string& text, const std::string& what, const std::string& where = {});

// A text as a message shows it: each control character as "?".
std::string ControlCharactersAsQuestionMarks(const std::string& text);

}  // namespace PSL
