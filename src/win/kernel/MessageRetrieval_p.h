#pragma once
// The layer's side of message retrieval: where input and posted messages go
// before they are dispatched.

#include "win/kernel/WinHandles.h"


namespace win {

// True while a GetMessage of the user-interface thread waits.
bool IsRetrievingMessages();
// Into the queue while a GetMessage waits, else dispatched at once. Time and
// point are filled in when not given.
void DeliverQueuedMessage(const MSG& msg);
// The mouse capture was lost: a waiting GetMessage wakes with WM_NULL.
void NoticeCaptureLost(HWND formerHolder);
// Hands the messages posted so far on as their arrival would, without
// running any other of the toolkit's events.
void DeliverPostedMessages();

} // namespace win
