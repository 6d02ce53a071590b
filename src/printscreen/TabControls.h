#pragma once

#include "platform/ui/Twips.h"

#include <QString>
#include <exception>

class QLabel;
class QLineEdit;
class QTextEdit;
class QWidget;

// What the envelope print screen and its tab pages build alike: captions in the designed
// face, hidden state boxes, the multi-line address boxes, and the focus colours.
namespace TabControls
{

// The form's name, under which every failure of the screen is logged.
extern const QString kForm;
// The designed size of the screen's captions.
constexpr double kLabelPoints = 9.75;

// Places a control of a page at a designed place and size, in twips of the page.
template <class W> W *place(W *widget, int left, int top, int width, int height)
{
    widget->setGeometry(ui::twipsRect(left, top, width, height));
    return widget;
}

// A caption in the designed face, named when a name is given.
QLabel *label(QWidget *parent, const QString &text, const char *name = "");
void setBold(QLabel *label, bool bold);
QLineEdit *hiddenBox(QWidget *parent, const char *name);

// The program folder's picture of a button, its pressed form when pressed.
QString picture(const char *stem, bool pressed);

// A multi-line address box: plain text, Tab leaves it.
QTextEdit *addressBox(QWidget *parent, const char *name);
// Shows a stored text (lines separated by CR LF) in a multi-line box, every paragraph in the
// box's alignment.
void setMultiLineText(QTextEdit *box, const QString &stored);
void alignBox(QTextEdit *box, bool centred);

// Width a line edit needs to show a text whole in its own font.
int widthToShow(const QLineEdit *box, const QString &text);
// Steps a line edit's face down from its designed size until its text shows whole (6 points
// at least).
void fitLine(QLineEdit *box, double designedPoints);

// The focus colours and a bold label while a control has the focus; the normal ones after.
void focusStyle(QWidget *control, QLabel *label, bool entering);

// The description a failure gives the error log.
QString errorText(const std::exception &e);

} // namespace TabControls
