#include "win/kernel/QtApplication_p.h"

#include "win/kernel/JapaneseToolkitTexts_p.h"
#include "win/kernel/Keyboard_p.h"

#include <QApplication>

namespace win {

void EnsureQtApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "zelmora";
        static char* argv[] = { name, nullptr };
        new QApplication(argc, argv);
        TrackKeyStates();
    }
    EnsureJapaneseToolkitTexts();
}

} // namespace win
