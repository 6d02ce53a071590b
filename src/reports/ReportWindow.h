#pragma once

#include "platform/ui/Form.h"

#include <memory>

class ReportLayout;

namespace report
{
class ReportViewer;
}

// A report's viewer window: a sizeable window, opened maximised, that produces its layout's
// report when it loads and keeps it while it is open. Closing it releases the layout.
// RptMaillist, RptPhoneList and RptPhoneAddress are this window with their own layout.
class ReportWindow : public ui::Form
{
    Q_OBJECT
public:
    ReportWindow(const QString &name, const QString &caption, const QString &layoutName);
    ~ReportWindow() override;

    void Form_Load() override;
    void Form_Unload() override;

    const QString &layoutName() const { return m_layoutName; }
    ReportLayout *layout() const { return m_layout.get(); }

    report::ReportViewer *CRViewer1;

private:
    QString m_caption;
    QString m_layoutName;
    std::unique_ptr<ReportLayout> m_layout;
};

// The three viewer windows by the name of their screen, and the layout each shows.
struct ReportEntry {
    const char *entry;  // the name in the reports screen's list
    const char *window; // the viewer window
    const char *caption;
    const char *layout;
};
extern const ReportEntry kReportEntries[3];
