#pragma once
// Names the cases of a value-parameterised suite after their `name` field,
// so that a failing case says which it is. Characters that a test name
// cannot hold become '_'.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zmotest {

inline std::string TestNameOf(const std::string& text)
{
    std::string name = text;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return TestNameOf(info.param.name);
    }
};

} // namespace zmotest
