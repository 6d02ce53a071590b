#pragma once

#include "platform/ui/Form.h"

#include <array>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui
{
class Picture;
}

// The About box: title and version, the system-information program, and the error report.
class About : public ui::Form
{
    Q_OBJECT
public:
    About();

    void Form_Load() override;

    void StartSysInfo();
    // Reads a value of the registry; see basRegistery::GetKeyValue.
    bool GetKeyValue(const QString &root, const QString &subKey, const QString &valueName, QString &value);

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void cmdErrors_Click();

    ui::Picture *ImgLogo;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDescription;
    std::array<QFrame *, 2> Line1{};
    QPlainTextEdit *txtDisclaimer;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;
    QPushButton *cmdErrors;

protected:
    // As a dialog box: Return presses the focused button, else OK; Escape closes the box.
    void keyPressEvent(QKeyEvent *event) override;
};
