#pragma once
// String ids of the vCard reader's and writer's messages
// (resources/strings/vcard.nb.txt).

namespace tkl::vcard {

enum VCardTextId : int {
    kTextCorruptFormat = 17670,
    kTextParameterExpected = 17671,
    kTextExpected = 17672,
    kTextUnexpectedEnd = 17673,
    kTextUnknownEncoding = 17674,
    kTextEmptyName = 17675,
    kTextEmptyParameterValue = 17676,
    kTextBase64Input = 17677,
    kTextBase64Incomplete = 17678,
};

}  // namespace tkl::vcard
