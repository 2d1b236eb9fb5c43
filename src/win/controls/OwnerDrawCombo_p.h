#pragma once
// The owner-drawn combo box's part in the toolkit: a delegate that has the
// owner draw each list item into a context, the selection field drawn the
// same way, and the item heights the owner measured.

class QComboBox;
class QStyleOptionComboBox;

namespace win {

void MakeOwnerDrawn(QComboBox* combo);
// False when the box is not owner-drawn (the toolkit paints it).
bool PaintOwnerDrawnField(QComboBox* combo, const QStyleOptionComboBox& option);
// Asks the owner for the list-item height again (WM_MEASUREITEM).
void MeasureOwnerDrawnItems(QComboBox* combo);
// index -1: the selection field; any other: the list items. CB_ERR for a negative height.
int SetOwnerDrawnHeight(QComboBox* combo, int index, int height);
int OwnerDrawnHeight(QComboBox* combo, int index);

} // namespace win
