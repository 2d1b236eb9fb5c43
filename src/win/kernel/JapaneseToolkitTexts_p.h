#pragma once
// The toolkit's own words in its dialogs (the file dialog's labels, buttons,
// tips and questions, the standard buttons, the edit menus) in Japanese, as
// every dialog of the program speaks.

#include <QTranslator>

namespace win {

class JapaneseToolkitTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Empty for a text the table does not know: the toolkit keeps its own.
    QString translate(
        const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Installs the texts in the application once; needs the application object.
void EnsureJapaneseToolkitTexts();

} // namespace win
