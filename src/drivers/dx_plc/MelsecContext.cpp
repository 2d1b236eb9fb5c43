#include "drivers/dx_plc/MelsecContext.h"

MelsecContext::MelsecContext()
    : Records(kRecords)
    , Words(2 * kRecords)
{
}
