#pragma once
// The unit's product record: the four fields of the "_INF" reply line.

#include <string>

class CSmartDaqDevInf {
public:
    static constexpr int kFields = 4;

    virtual ~CSmartDaqDevInf() = default;
    virtual void Reset()
    {
        for (std::string& field : Fields)
            field.clear();
    }

    std::string Fields[kFields];
};
