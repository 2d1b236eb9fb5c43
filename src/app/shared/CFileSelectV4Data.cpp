/*
 * Empties a row for reuse; the entry it pointed to is left untouched.
 */
#include "app/shared/CFileSelectV4Data.h"

void CFileSelectV4Data::Clear()
{
    Cells.clear();
    Entry = nullptr;
}
