#pragma once
// The pulls a channel page makes on a typed number when its edit loses the
// focus: no number is refused, each is held to its limits and rewritten.
// Numbers read as the standard conversions read text (0 without a number).

namespace win {
class CDialog;
}

namespace PageEditClamps {

double NumberIn(const win::CDialog& page, int id);
int IntegerIn(const win::CDialog& page, int id);
// A negative count of decimals writes as printf does without a precision.
void SetNumber(win::CDialog& page, int id, double value, int decimals);
// The number held to the bounds (either order) and written at the decimals.
void ClampNumber(win::CDialog& page, int id, double lower, double upper, int decimals);
// A count of decimals held to -1 ... 4, below -1 read as a slip for 0.
int ClampDecimals(win::CDialog& page, int id);
// A scale limit held to ±30000 at the scale decimals of decimalsId.
void ClampScaleLimit(win::CDialog& page, int id, int decimalsId);
// A span limit beyond ±30000 becomes ±30000 with no decimals.
void ClampSpanLimit(win::CDialog& page, int id, int decimalsId);

} // namespace PageEditClamps
