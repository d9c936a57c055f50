/*
 * Refuses a text that has a control character, with a message giving the number and code of the
 * first one and showing the text with each of them replaced.
 */
#include "core/psl/ControlCharacterRefusal.h"

#include "toolkit/util/ControlCharacters.h"

namespace PSL {

namespace {

std::string ControlCharacterText(const std::string& text, const std::string& what, const std::string& where) {
    const std::size_t at = tkl::FirstControlCharacter(text);
    // Goes through unsigned char so that no byte above 127 comes out negative. With none found the
    // code is 0, and at + 1 below wraps from npos to 0.
    const int code = at == std::string::npos ? 0 : static_cast<unsigned char>(text[at]);
    return what + " \xAB" + ControlCharactersAsQuestionMarks(text) + "\xBB" + (where.empty() ? "" : " " + where) +
           " har et kontrolltegn (tegn nr. " + std::to_string(at + 1) + ", kode " + std::to_string(code) +
           "), som ingen linje i en tekstfil kan ha: en fil med denne teksten kunne ikke leses inn igjen.";
}

}  // namespace

XControlCharacterText::XControlCharacterText(const std::string& text, const std::string& what,
                                             const std::string& where)
    : XWriteRefused(ControlCharacterText(text, what, where)) {}

void CheckNoControlCharacter(const std::string& text, const std::string& what, const std::string& where) {
    if (tkl::FirstControlCharacter(text) != std::string::npos) throw XControlCharacterText(text, what, where);
}

std::string ControlCharactersAsQuestionMarks(const std::string& text) {
    // Replaced one for one, so the character number in a refusal still fits the text shown beside
    // it.
    std::string shown = text;
    for (char& c : shown)
        if (tkl::IsControlCharacter(c)) c = '?';
    return shown;
}

}  // namespace PSL
