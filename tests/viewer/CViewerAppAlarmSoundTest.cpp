// Replayed values never sound the alarm: the viewer refuses the meters' request.

#include "viewer/CViewerApp.h"

#include "win/testing.h"

#include <gtest/gtest.h>

TEST(CViewerAppAlarmSound, TheViewerRefusesTheMetersRequestForTheAlarmSound)
{
    win::testing::Reset();
    CViewerApp app;
    CDisplayObjectHost& host = app;
    EXPECT_FALSE(host.RequestAlarmSound());
}
