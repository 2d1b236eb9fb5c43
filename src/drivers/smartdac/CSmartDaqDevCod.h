#pragma once
// The unit's basic specification: the five fields of the "_COD" reply line,
// the model code in single quotes first ("'GX20'") and the suffix ("-2") second.

#include <string>

class CSmartDaqDevCod {
public:
    static constexpr int kFields = 5;

    virtual ~CSmartDaqDevCod() = default;
    virtual void Reset()
    {
        for (std::string& field : Fields)
            field.clear();
    }
    const std::string& Model() const { return Fields[0]; }
    const std::string& Suffix() const { return Fields[1]; }

    std::string Fields[kFields];
};
