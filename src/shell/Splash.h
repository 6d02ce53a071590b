#pragma once

#include "platform/ui/Form.h"
#include "store/basDataFile.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QTimer;

namespace ui
{
class Picture;
}

// The start-up screen: the first screen of the program. Its load reads the settings, applies
// the colours and compacts the data file; its timer runs the rest of the start-up once.
class Splash : public ui::Form
{
    Q_OBJECT
public:
    Splash();

    void Form_Load() override;
    void Timer1_Timer();
    void CompactAndRepairDB();
    bool CheckEnvironment();

    // The engine's compaction; tests put one that fails.
    using Compactor = std::function<void(const QString &source, const QString &target)>;
    static void setCompactorForTests(Compactor compactor);

    QTimer *Timer1[1] = {};
    QLineEdit *txtStatus = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCompanyProduct = nullptr;
    QLabel *lblWarning = nullptr;
    QLabel *lblCopyright = nullptr;
    ui::Picture *imgLogo = nullptr;
    ui::Picture *imgBackGround0 = nullptr;

    static constexpr int kMajor = 5;
    static constexpr int kMinor = 1;
    static constexpr int kRevision = 3;

protected:
    // The start-up screen has no close command: the start-up runs to its end.
    void closeEvent(QCloseEvent *event) override;

private:
    void setStatus(const QString &text);
    // What the check before the compaction found; a refused file stops the start-up.
    basDataFile::Check m_dataCheck;
};
