#pragma once
// The document of the measurement program; the build adds nothing to the
// page framework's document.

#include "ui/frame/CVexa95Doc.h"

class CZmoDoc : public CVexa95Doc { };
