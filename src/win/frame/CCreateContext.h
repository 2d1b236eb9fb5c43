#pragma once
// What a frame needs to make its view while its window is created: the view
// factory and the document the view shows.

#include <functional>

namespace win {

class CDocument;
class CSingleDocTemplate;
class CView;

struct CCreateContext {
    std::function<CView*()> m_newView;
    CDocument* m_pCurrentDoc = nullptr;
    CSingleDocTemplate* m_pNewDocTemplate = nullptr;
};

} // namespace win
