#include "win/testing/Painting.h"

#include "win/painting/DrawingObjectCount_p.h"

namespace win::testing {

int LiveDrawingObjects()
{
    return LiveDrawingObjectCount();
}

} // namespace win::testing
