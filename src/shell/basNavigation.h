#pragma once

#include <QString>
#include <cstdint>

namespace ui
{
class Form;
}

// The routines the main menu and the task screens share: navigation buttons, caption buttons,
// button pictures, tips and moving a borderless window by its background. They find the
// screen's controls by name: "picButton(i)", "cmdSize(i)", "imgDelete(i)" and "txtTips".
namespace basNavigation
{

// The screen a navigation button leads to, its tip key, and its picture files (full paths);
// empty texts for an index without one.
QString TargetName(std::int16_t index);
QString TipKey(std::int16_t index);
QString NormalPicture(std::int16_t index);
QString PressedPicture(std::int16_t index);

// The object name of a member of a control array: "picButton(3)".
QString ControlName(const char *array, int index);

void NavigateTo(ui::Form *screen, std::int16_t index);
void CaptionButton(ui::Form *screen, std::int16_t index);
void ButtonDown(ui::Form *screen, std::int16_t index);
void ButtonUp(ui::Form *screen, std::int16_t index);
void ShowTip(ui::Form *screen, const QString &key);
void SetDeleteImage(bool pressed, ui::Form *screen, std::int16_t index);
// x and y: where the press on the background was released, in twips.
void DragForm(ui::Form *screen, float x, float y);

} // namespace basNavigation
