#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QLabel;

namespace ui
{
class Picture;
}

// A task screen that only shows its caption and the navigation bar: the base of the
// stand-ins other subsystems register under their screens' names until those are built.
class PlaceholderScreen : public ui::Form
{
    Q_OBJECT
public:
    PlaceholderScreen(const QString &name, const QString &captionSuffix);
    void Form_Load() override;

protected:
    QString m_captionSuffix;
    QLabel *m_caption;
};
