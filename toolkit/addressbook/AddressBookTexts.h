#pragma once
// String ids of the address book and its dialog (resources/strings/addressbook.nb.txt).

namespace tkl {

enum AddressBookTextId : int {
    kTextSettingsSection = 17690,    // settings section that names the folder
    kTextSettingsFolderKey = 17691,  // its key
    kTextPickerEmpty = 17692,        // the dialog's line when the folder holds no card
    kTextPickerChoose = 17693,       // the dialog's button that takes the chosen card
    kTextPickerCancel = 17694,
};

}  // namespace tkl
