/*
 * Builds both tag tables at compile time from the header's lists and searches the first one
 * linearly. The tables are constant-initialized and never change, so the spans stay valid for the
 * whole run and may be taken even from another file's static initializers.
 */
#include "core/registration/ClassTags.h"

#include <algorithm>
#include <array>

namespace Persistent {

namespace {

#define TAVO_TAG_ENTRY(name, className) {tags::name, className},
// The text argument goes unused because tags::HOERB already holds the spelled bytes; it must still
// be accepted, since the list passes three arguments.
#define TAVO_SPELLED_TAG_ENTRY(name, text, className) {tags::name, className},

constexpr ClassTagEntry kStartUpOrder[] = {TAVO_CLASSES_WITH_CREATOR(TAVO_TAG_ENTRY)};

constexpr ClassTagEntry kWithoutCreator[] = {TAVO_TAGS_WITHOUT_CREATOR(TAVO_TAG_ENTRY, TAVO_SPELLED_TAG_ENTRY)};

#undef TAVO_TAG_ENTRY
#undef TAVO_SPELLED_TAG_ENTRY

// Adding or removing a list entry stops the build until this count is changed with it.
static_assert(std::size(kStartUpOrder) == 166);

}  // namespace

std::span<const ClassTagEntry> StartUpOrder() { return kStartUpOrder; }

std::span<const ClassTagEntry> TagsWithoutCreator() { return kWithoutCreator; }

// The first entry, "BDLD", gives 0 and the last, "CVKK", gives 165. A tag from the other list,
// such as "RUBR", gives -1, and so does an empty one.
int StartUpPosition(std::string_view tag) {
    const auto it = std::find_if(std::begin(kStartUpOrder), std::end(kStartUpOrder),
                                 [&](const ClassTagEntry& entry) { return entry.tag == tag; });
    return it == std::end(kStartUpOrder) ? -1 : static_cast<int>(it - std::begin(kStartUpOrder));
}

}  // namespace Persistent
