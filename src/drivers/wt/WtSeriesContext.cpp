#include "drivers/wt/WtSeriesContext.h"

WtSeriesContext::WtSeriesContext()
{
    ScalingFlg.fill("OFF");
    ScalingVtRatio.fill("1.0000");
    ScalingCtRatio.fill("1.0000");
    ScalingSFRatio.fill("1.0000");
    for (ElementTexts* texts : { &LineFilter, &FreqFilter, &VoltMode, &CurrMode, &IntegCurrMode })
        texts->fill("OFF");
    Motor.Reset();
    Harmonics.Reset();
    for (int i = 0; i < kRecords; ++i)
        RangeInfo[static_cast<std::size_t>(i)].LoggerChannel = i + 1;
}
