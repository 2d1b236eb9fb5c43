#pragma once
// An application object for the picture tests: channels of double values in
// the display scan the objects read, a layout with one page, a page colour,
// and a data folder in the test's own folder.

#include "ShapeTestApp.h"
#include "acquisition/record/CGetBuffer.h"
#include "ui/frame/CGraphLayout.h"

#include <string>

// A 24-bit BMP file of one colour.
std::string SolidBmp(int width, int height, COLORREF colour);

class PictureTestApp : public ShapeTestApp {
public:
    PictureTestApp();
    ~PictureTestApp() override;

    CGetBuffer* GetCurrentRecord() override { return &scan; }
    CGraphLayout* GetCurrentLayout() override { return &layout; }
    COLORREF GetPageBackColor() const override { return pageColor; }

    void SetValue(int channel, double value) { scan.SetChannelValue(channel, value); }
    // The path in the data folder (its folders made), written with the bytes.
    std::string WriteDataFile(const std::string& name, const std::string& bytes);

    CGetBuffer scan;
    CGraphLayout layout;
    COLORREF pageColor = RGB(200, 220, 240);
    std::string dataFolder;
};
