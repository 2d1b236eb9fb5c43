#include "objects/shapes/LevelEntryHolder.h"

#include "objects/shapes/LEVEL_INFO.h"

#include <gtest/gtest.h>

namespace {

// An entry as a build that extends the entry makes it: its own destructor must run.
class CountedEntry : public LEVEL_INFO {
public:
    explicit CountedEntry(int& destroyed)
        : m_destroyed(destroyed)
    {
    }
    ~CountedEntry() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST(LevelEntryHolder, DeletesOnlyTheEntryItOwns)
{
    int destroyed = 0;
    CountedEntry listed(destroyed);
    {
        LevelEntryHolder borrowed(&listed, FALSE);
        LevelEntryHolder owned(new CountedEntry(destroyed), TRUE);
        LevelEntryHolder empty(nullptr, TRUE);
    }
    EXPECT_EQ(1, destroyed);
}

} // namespace
