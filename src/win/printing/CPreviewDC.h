#pragma once
// The drawing context of a print preview: it answers as a printer's does (it
// prints, and it previews) with the paper of the device settings, but draws
// the page on an image at screen resolution, which the preview window shows.
// Its device units are that image's pixels, so no printer units are left to
// turn into screen units.

#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/printing/PrinterDefaults.h"

namespace win {

namespace preview_detail {
// The page is made before the context that draws on it.
struct PageHolder {
    explicit PageHolder(const DEVMODE& mode);
    Image m_page;
    double m_widthMillimetres = 0;
    double m_heightMillimetres = 0;
};
} // namespace preview_detail

class CPreviewDC : private preview_detail::PageHolder, public CDC {
public:
    static constexpr int kDotsPerInch = 96;

    explicit CPreviewDC(const DEVMODE& mode);

    BOOL IsPrinting() const override;
    BOOL IsPreview() const override;
    int GetDeviceCaps(int index) const override;
    void PrinterToScreen(POINT* points, int count) const override;

    // A blank page with the context's mapping and origins back at their defaults.
    void StartPage();
    const Image& GetPage() const { return m_page; }
    const DEVMODE& GetDevMode() const { return m_mode; }

private:
    DEVMODE m_mode;
};

} // namespace win
