#include "win/testing/PostedTexts.h"

#include "win/kernel/PostedTexts_p.h"

namespace win::testing {

std::size_t PostedTextsWaiting()
{
    return PostedTextsKept();
}

} // namespace win::testing
