#include "ui/frame/PrepareContext.h"

#include "ui/frame/CVexa95View.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

PrepareContext::PrepareContext(win::CDC* given, win::CView* view)
{
    if (given != nullptr) {
        m_dc = given;
        return;
    }
    if (view != nullptr) {
        m_own = std::make_unique<win::CDC>(view->GetPaintImage());
        if (const auto* scrolling = dynamic_cast<const CVexa95View*>(view)) {
            const POINT scroll = scrolling->GetScrollPosition();
            m_own->SetViewportOrg(-scroll.x, -scroll.y);
        }
    } else {
        m_own = std::make_unique<win::CDC>();
        m_own->CreateCompatibleDC(nullptr);
    }
    m_dc = m_own.get();
}

PrepareContext::~PrepareContext() = default;
