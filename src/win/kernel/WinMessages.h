#pragma once
// The messages every window hears, for code that handles many kinds of them.
// Each kind has a header of its own, and code includes the kinds it handles, so
// that a new message number rebuilds only its handlers: life, painting, focus,
// text, timers, scrolling and placement here; input, commands and the session
// apart (MouseMessages.h, KeyMessages.h, CommandMessages.h, SessionMessages.h).

#include "win/kernel/FocusMessages.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/TextMessages.h"
#include "win/kernel/TimerMessages.h"
