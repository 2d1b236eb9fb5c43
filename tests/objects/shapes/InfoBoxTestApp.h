#pragma once
// The page-object test application with the system-information items of the
// measurement program built, answering every item with the text the test
// gives it (by item id; an item without one gets no formatter).

#include "ShapeTestApp.h"

#include <map>
#include <string>

class InfoBoxTestApp : public ShapeTestApp {
public:
    InfoBoxTestApp() { BuildSystemInfoTables(); }

    BOOL FormatSystemInfo(int type, int format, std::string& text) override
    {
        asked = { type, format };
        const auto found = texts.find(type);
        if (found == texts.end())
            return FALSE;
        text = found->second;
        return TRUE;
    }

    std::map<int, std::string> texts;
    std::pair<int, int> asked { -1, -1 };
};
