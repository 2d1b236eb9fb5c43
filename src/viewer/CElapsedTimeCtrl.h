#pragma once
// A date and time picker that edits a duration: hours that may grow past a
// day in the callback field "X", then the picker's own minutes and seconds.
// A duration of d seconds is carried as the time value d, shown in local
// time, whose minutes and seconds are those of the duration because the
// zone's offset is whole hours.

#include "win/controls/CDateTimeCtrl.h"

namespace win {
struct NMDATETIMEFORMAT;
struct NMDATETIMEFORMATQUERY;
struct NMDATETIMEWMKEYDOWN;
} // namespace win

class CElapsedTimeCtrl : public win::CDateTimeCtrl {
public:
    // The largest duration the keys enter, and the hours of it.
    static constexpr INT64 kLargestValue = 32535212399;
    static constexpr INT64 kLargestHours = 9037558;

    virtual void SetHourWidth(int width);
    virtual int GetHourWidth() const;
    // The hour width, then the format (DTM_SETFORMAT), which names the hours "X".
    virtual BOOL SetFormat(int width, const std::string& format);

    // FALSE, and the duration kept, for one the local-time conversion refuses.
    BOOL SetElapsedSeconds(INT64 seconds);
    INT64 GetElapsedSeconds() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The hours padded with blanks to the hour width.
    void FormatHours(win::NMDATETIMEFORMAT& format) const;
    // The extent of hour-width eights in the control's font.
    void MeasureHours(win::NMDATETIMEFORMATQUERY& query);
    void EnterHourKey(win::NMDATETIMEWMKEYDOWN& key) const;
    // The arrows as Up or Down keys, one pair a step.
    void PostArrowKeys(int delta);

    int m_hourWidth = 4;
};
