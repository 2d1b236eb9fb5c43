#pragma once
// What a user sees of a list column sized from its heading: the heading fits,
// with no more than a small margin beside it.

#include "ui/controls/CListCtrlEx.h"

#include <gtest/gtest.h>

#include <string>

inline void ExpectColumnFitsText(CListCtrlEx& list, int column, const std::string& text)
{
    const int width = list.GetColumnWidth(column);
    const int textWidth = list.MeasureText(text).cx;
    EXPECT_GT(width, textWidth) << "'" << text << "' fits column " << column;
    EXPECT_LT(width, textWidth + list.MeasureText("XXXX").cx) << "column " << column << " is no wider than a margin";
}
