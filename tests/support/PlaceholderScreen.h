#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QLabel;

namespace ui
{
class Picture;
}

// A task screen that only shows its caption and the navigation bar, for tests that register
// it under another screen's name.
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
