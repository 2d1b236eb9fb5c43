/*
 * Makes layouts through a replaceable function pointer that is never null, because a null factory
 * is exchanged for CreateGraphLayout.
 */
#include "ui/frame/LayoutHook.h"

#include "ui/frame/CGraphLayout.h"

#include <new>

namespace {

LayoutFactory g_layoutFactory = CreateGraphLayout;

} // namespace

CGraphLayout* CreateGraphLayout()
{
    return new (std::nothrow) CGraphLayout;
}

void SetLayoutFactory(LayoutFactory factory)
{
    g_layoutFactory = factory != nullptr ? factory : CreateGraphLayout;
}

CGraphLayout* CreateLayout()
{
    return g_layoutFactory();
}
