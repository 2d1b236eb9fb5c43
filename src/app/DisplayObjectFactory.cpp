/*
 * Turns a type name into a new display object through a fixed name table and a parallel array of
 * creator functions. A creator has to be registered before its type can be made; registration and
 * creation find their slot by the same name search and share one registry guarded by a mutex.
 */
#include "app/DisplayObjectFactory.h"

#include <array>
#include <cstring>
#include <mutex>

namespace {

// A name's position is also its slot in Registry::creators, whose size follows from this table.
constexpr std::array<const char*, 19> kTypeNames = {
    "トレンドグラフ",
    "相関グラフ",
    "単一棒グラフ",
    "複数棒グラフ",
    "瞬時値",
    "瞬時値一覧",
    "メーター",
    "メーター２",
    "ビットマップ",
    "アニメーション表示",
    "テキスト",
    "内部情報",
    "直線",
    "四角",
    "丸",
    "ボタン",
    "モリエル線図",
    "FAM3一括ワード書き込み",
    "UTSP値書き込み",
};

struct Registry {
    std::mutex lock;
    std::array<DisplayObjectCreator, kTypeNames.size()> creators {};
};

Registry& TheRegistry()
{
    // Built on first use, so that registrations running during static initialisation find it
    // ready.
    static Registry registry;
    return registry;
}

int TypeIndex(const char* typeName)
{
    if (typeName == nullptr)
        return -1;
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (std::strcmp(kTypeNames[i], typeName) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// A name with an embedded zero is none of the nineteen.
bool HasNoZero(const std::string& typeName)
{
    // strcmp stops at the first zero and would otherwise accept a known name with anything behind
    // it.
    return typeName.find('\0') == std::string::npos;
}

} // namespace

bool RegisterDisplayObjectType(const std::string& typeName, DisplayObjectCreator creator)
{
    const int index = HasNoZero(typeName) ? TypeIndex(typeName.c_str()) : -1;
    if (index < 0)
        return false;
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.creators[static_cast<std::size_t>(index)] = creator;
    return true;
}

CDisplayObjectInfo* CreateDisplayObject(const char* typeName)
{
    const int index = TypeIndex(typeName);
    if (index < 0)
        return nullptr;
    DisplayObjectCreator creator = nullptr;
    {
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.lock);
        creator = registry.creators[static_cast<std::size_t>(index)];
    }
    // The creator runs after the lock is released, so it may call this factory itself without
    // deadlock.
    return creator != nullptr ? creator(kTypeNames[static_cast<std::size_t>(index)]) : nullptr;
}

CDisplayObjectInfo* CreateDisplayObjectByName(const std::string& typeName)
{
    return HasNoZero(typeName) ? CreateDisplayObject(typeName.c_str()) : nullptr;
}

const std::vector<std::string>& DisplayObjectTypeNames()
{
    static const std::vector<std::string> names(kTypeNames.begin(), kTypeNames.end());
    return names;
}
