#pragma once

// What the layout check's parts share: how a control is named in a finding and which
// controls count as shown.

#include "support/LayoutCheck.h"

#include <QString>
#include <vector>

class QWidget;

namespace layoutcheck
{

QString nameOf(const QWidget *w);
// Object names from the window down to the control.
QString pathOf(const QWidget *w, const QWidget *window);
// A control that draws its parts itself (a list, a drop-down, a spin box, a tab bar).
bool isComposite(const QWidget *w);
bool insideComposite(const QWidget *w, const QWidget *window);
bool shown(const QWidget *w);
// An open drop-down list, a window of its own: its cells may be cut nowhere.
std::vector<Finding> CheckOpenList(QWidget *list, const QString &state);

} // namespace layoutcheck
