#pragma once
// Process-wide creators of the model objects. Every condition set, condition
// record, display channel and history record is made through these hooks, so
// that a build can substitute subclasses of its own. A hook never holds null:
// setting null restores the default creator. The creators give null when the
// allocation fails.

class CConditionInfoAll;
class CConditionInfo;
class CDispChannelInfo;
class CHisAlmDat;
class CHisMsgDat;

using ConditionSetFactory = CConditionInfoAll* (*)();
using ConditionInfoFactory = CConditionInfo* (*)();
using DispChannelInfoFactory = CDispChannelInfo* (*)();
using HisAlmDatFactory = CHisAlmDat* (*)();
using HisMsgDatFactory = CHisMsgDat* (*)();

void SetConditionSetFactory(ConditionSetFactory factory);
void SetConditionInfoFactory(ConditionInfoFactory factory);
void SetDispChannelInfoFactory(DispChannelInfoFactory factory);
void SetHisAlmDatFactory(HisAlmDatFactory factory);
void SetHisMsgDatFactory(HisMsgDatFactory factory);

CConditionInfoAll* CreateConditionSet();
CConditionInfo* CreateConditionInfo();
CDispChannelInfo* CreateDispChannelInfo();
CHisAlmDat* CreateHisAlmDat();
CHisMsgDat* CreateHisMsgDat();
