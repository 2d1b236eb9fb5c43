#pragma once
// A static's background: before it paints, its parent is sent
// WM_CTLCOLORSTATIC (then the static itself, reflected, when the parent
// answers none); the static paints on the colour of the brush answered.

class QWidget;

namespace win {

void AskStaticColor(QWidget* label);

} // namespace win
