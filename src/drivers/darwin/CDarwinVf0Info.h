#pragma once
// The unit's word table: 16-bit words in rows of six, two rows in the small
// form and eight in the large one.

#include <cstdint>
#include <string>

class CDarwinVf0Info {
public:
    static constexpr int kWords = 48;
    static constexpr int kRowWords = 6;

    CDarwinVf0Info() { Clear(); }
    virtual ~CDarwinVf0Info() = default;

    virtual void Clear();
    // A row letter and a number 1 to 60 (sub-unit (n-1)/10, position (n-1)%10+1).
    virtual bool GetFlagByText(const std::string& text, int& flag) const;
    virtual bool GetFlag(char letter, int index, int position, int& flag) const;

    int LargeForm = 0;
    std::uint16_t Words[kWords] = {};
};
