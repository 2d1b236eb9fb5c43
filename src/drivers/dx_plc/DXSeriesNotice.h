#pragma once
// The wait cursor and the small notice of a unit transfer, shown while the
// object lives and only on the user-interface thread; a transfer pumps the
// notice's messages between its commands.

#include <memory>

class CModeressDlg;
namespace win {
class CWaitCursor;
}

class DXSeriesNotice {
public:
    DXSeriesNotice(const char* caption, const char* text);
    ~DXSeriesNotice();
    DXSeriesNotice(const DXSeriesNotice&) = delete;
    DXSeriesNotice& operator=(const DXSeriesNotice&) = delete;

    void Pump();

private:
    std::unique_ptr<win::CWaitCursor> m_wait;
    std::unique_ptr<CModeressDlg> m_notice;
};
