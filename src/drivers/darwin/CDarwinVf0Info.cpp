#include "drivers/darwin/CDarwinVf0Info.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>

void CDarwinVf0Info::Clear()
{
    LargeForm = 0;
    std::fill(std::begin(Words), std::end(Words), std::uint16_t(0));
}

bool CDarwinVf0Info::GetFlagByText(const std::string& text, int& flag) const
{
    if (text.empty())
        return false;
    const long number = std::strtol(text.c_str() + 1, nullptr, 10);
    if (number < 1 || number > 60)
        return false;
    const int n = static_cast<int>(number);
    return GetFlag(text[0], (n - 1) / 10, (n - 1) % 10 + 1, flag);
}

bool CDarwinVf0Info::GetFlag(char letter, int index, int position, int& flag) const
{
    int row = -1;
    if (LargeForm != 0) {
        if (letter >= '0' && letter <= '5')
            row = letter - '0';
        else if (letter == 'I' || letter == 'i')
            row = 0;
        else if (letter == 'S' || letter == 's')
            row = 1;
    } else if (letter == '0') {
        row = 1;
    } else if (letter == 'S' || letter == 's') {
        row = 0;
    }
    if (row < 0 || index < 0 || index > 5 || position < 1 || position > 10)
        return false;
    const int word = index + row * kRowWords;
    flag = (Words[word] >> (position - 1)) & 1;
    return true;
}
