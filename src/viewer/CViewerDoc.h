#pragma once
// The viewer's document: the recorded data set that the pages replay.

#include "ui/frame/CVexa95Doc.h"

class CViewerDoc : public CVexa95Doc { };
