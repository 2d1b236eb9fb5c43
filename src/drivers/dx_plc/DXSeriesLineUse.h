#pragma once
// The line for one operation of the DX driver: opened when the driver had
// none, and closed again at the end only when it was opened here.

class CV4Logger;

class DXSeriesLineUse {
public:
    explicit DXSeriesLineUse(CV4Logger& driver);
    ~DXSeriesLineUse();
    DXSeriesLineUse(const DXSeriesLineUse&) = delete;
    DXSeriesLineUse& operator=(const DXSeriesLineUse&) = delete;

    // False when the open failed.
    bool IsOpen() const { return m_open; }
    // Closes the line whoever opened it.
    void CloseAnyway();

private:
    CV4Logger& m_driver;
    bool m_open = true;
    bool m_openedHere = false;
};
