/*
 * Creates five kinds of model object through replaceable function pointers. Each pointer starts at
 * a default creator, and its setter turns null back into that default, so the create functions
 * call it without a check. The pointers are plain globals without a lock, so replacing one must
 * not overlap with its use on another thread.
 */
#include "model/ModelFactories.h"

#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/CHisAlmDat.h"
#include "model/CHisMsgDat.h"

#include <new>

namespace {

template <typename T> T* CreateDefault()
{
    // The nothrow form turns a failed allocation into null; an exception from T's constructor
    // would still reach the caller.
    return new (std::nothrow) T;
}

ConditionSetFactory g_conditionSetFactory = CreateDefault<CConditionInfoAll>;
ConditionInfoFactory g_conditionInfoFactory = CreateDefault<CConditionInfo>;
DispChannelInfoFactory g_dispChannelInfoFactory = CreateDefault<CDispChannelInfo>;
HisAlmDatFactory g_hisAlmDatFactory = CreateDefault<CHisAlmDat>;
HisMsgDatFactory g_hisMsgDatFactory = CreateDefault<CHisMsgDat>;

// T is deduced from the hook, so each hook falls back to the creator of its own class.
template <typename T> void Install(T* (*&hook)(), T* (*factory)())
{
    hook = factory != nullptr ? factory : CreateDefault<T>;
}

} // namespace

void SetConditionSetFactory(ConditionSetFactory factory)
{
    Install(g_conditionSetFactory, factory);
}

void SetConditionInfoFactory(ConditionInfoFactory factory)
{
    Install(g_conditionInfoFactory, factory);
}

void SetDispChannelInfoFactory(DispChannelInfoFactory factory)
{
    Install(g_dispChannelInfoFactory, factory);
}

void SetHisAlmDatFactory(HisAlmDatFactory factory)
{
    Install(g_hisAlmDatFactory, factory);
}

void SetHisMsgDatFactory(HisMsgDatFactory factory)
{
    Install(g_hisMsgDatFactory, factory);
}

CConditionInfoAll* CreateConditionSet()
{
    return g_conditionSetFactory();
}

CConditionInfo* CreateConditionInfo()
{
    return g_conditionInfoFactory();
}

CDispChannelInfo* CreateDispChannelInfo()
{
    return g_dispChannelInfoFactory();
}

CHisAlmDat* CreateHisAlmDat()
{
    return g_hisAlmDatFactory();
}

CHisMsgDat* CreateHisMsgDat()
{
    return g_hisMsgDatFactory();
}
