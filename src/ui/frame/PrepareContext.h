#pragma once
// The context an object's preparation measures with: the one given, else its
// owner view's with page coordinates moved by the scroll position, else a
// memory context.

#include <memory>

namespace win {
class CDC;
class CView;
} // namespace win

class PrepareContext {
public:
    PrepareContext(win::CDC* given, win::CView* view);
    PrepareContext(const PrepareContext&) = delete;
    PrepareContext& operator=(const PrepareContext&) = delete;
    ~PrepareContext();

    win::CDC* Get() const { return m_dc; }

private:
    std::unique_ptr<win::CDC> m_own;
    win::CDC* m_dc = nullptr;
};
