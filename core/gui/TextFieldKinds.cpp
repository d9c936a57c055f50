/*
 * Measures a text by its written length in the project file, so escaped characters use up more of
 * the limit.
 */
#include "core/gui/TextFieldKinds.h"

#include "core/psl/Storable.h"
#include "core/psl/TOStream_PSL.h"

tkl::owl::TextKind ProjectTextKind() {
    tkl::owl::TextKind kind;
    kind.most = PSL::kLongestProjectText;
    kind.measure = [](const std::string& cp1252) { return PSL::TOStream_PSL::WrittenLength(cp1252); };
    kind.what = "en tekst i en parsell";
    return kind;
}
