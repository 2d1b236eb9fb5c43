#include "app/services/CFileSelectV4Data.h"

void CFileSelectV4Data::Clear()
{
    Cells.clear();
    Entry = nullptr;
}
