/*
 * Builds the list at the first call; callers share and edit it.
 */
#include "core/CustomColors.h"

CustomColorList& ApplicationCustomColors()
{
    static CustomColorList colors = [] {
        CustomColorList white;
        white.fill(RGB(255, 255, 255));
        return white;
    }();
    return colors;
}
