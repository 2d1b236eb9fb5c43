#pragma once
// The page view of the measurement program.

#include "ui/frame/CVexa95View.h"

class CZmoView : public CVexa95View {
public:
    // Scrolls over the application's default page size.
    void OnInitialUpdate() override;
};
