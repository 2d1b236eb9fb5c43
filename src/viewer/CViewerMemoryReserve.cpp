#include "viewer/CViewerMemoryReserve.h"

#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr const char* kProbeFileName = "ZmoViewer.mem";
constexpr const char* kReserveRefused
    = "十分なメモリの確保が出来ません。大容量のファイルは読み込めないかもしれません。\n"
      "読めない場合は範囲を指定して読み込んでください。";

} // namespace

CViewerMemoryReserve::CViewerMemoryReserve()
    : CViewerMemoryReserve(Allocator { [](std::size_t size) { return std::malloc(size); }, std::free })
{
}

CViewerMemoryReserve::CViewerMemoryReserve(Allocator allocator)
    : m_allocator(std::move(allocator))
{
}

CViewerMemoryReserve::~CViewerMemoryReserve()
{
    Release();
}

void CViewerMemoryReserve::Take(const std::string& programFolder, const std::string& caption)
{
    if (IsHeld() || win::FileExists(FormatText("%s/%s", programFolder.c_str(), kProbeFileName)))
        return;
    if (!Allocate(kLargeSize) && !Allocate(kSmallSize))
        ShowMessageBox(nullptr, kReserveRefused, caption, MB_OK);
}

void CViewerMemoryReserve::Release()
{
    if (m_block == nullptr)
        return;
    m_allocator.Free(m_block);
    m_block = nullptr;
    m_size = 0;
}

bool CViewerMemoryReserve::Allocate(std::size_t size)
{
    m_block = m_allocator.Allocate(size);
    m_size = m_block != nullptr ? size : 0;
    return m_block != nullptr;
}
