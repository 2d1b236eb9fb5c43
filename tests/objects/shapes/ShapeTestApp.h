#pragma once
// An application object for the page-object tests: the event lists of the
// measurement program, a condition set of tagged channels titled "Name<i+1>"
// with double values, and the display scan their colour levels are matched
// against.

#include "acquisition/record/CGetBuffer.h"
#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"
#include "support/ObjectSectionKeys.h"

#include <string>
#include <vector>

class ShapeTestApp : public CVexa95App {
public:
    // Channel i is tagged tags[i]; an empty tag leaves it its number name "CH<i+1>".
    explicit ShapeTestApp(const std::vector<std::string>& tags = {});

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CGetBuffer* GetCurrentRecord() override { return &scan; }
    COLORREF GetPageBackColor() const override { return pageColor; }
    BOOL IsBackPrintColor() const override { return printsPageColor; }

    void SetValue(int channel, double value) { scan.SetChannelValue(channel, value); }

    CConditionInfoAll condition;
    CGetBuffer scan;
    COLORREF pageColor = RGB(255, 255, 255);
    BOOL printsPageColor = FALSE;
};
