#pragma once
// The toolkit's own words in its dialogs (the file dialog's labels, buttons,
// tips and questions, the standard buttons, the edit menus) in Japanese, as
// every dialog of the program speaks.

namespace win {

// Installs the texts in the application once; needs the application object.
void EnsureJapaneseToolkitTexts();

} // namespace win
