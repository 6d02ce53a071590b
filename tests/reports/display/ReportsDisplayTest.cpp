// The reports screen on a real display: its message boxes are real windows, shown by the
// program's own message service and closed by a key, so the screen loses the activation to
// them and gets it back as it does for the user.
#include "ReportData.h"
#include "ReportsScreenDriver.h"
#include "platform/print/PdfBackend.h"
#include "platform/print/Printer.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "reports/PrintReports.h"
#include "reports/ReportWindow.h"
#include "reports/ReportsScreens.h"
#include "shell/ShellScreens.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

class ReportsOnDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        auto &sm = ui::ScreenManager::instance();
        shell::RegisterScreens(sm);
        reports::RegisterScreens(sm);
        sm.setEndHandler([] {});
        ui::UseDialogBoxes();
        print::DefaultPrinter().setBackend(std::make_shared<print::PdfBackend>(data.app.file("Printouts")));
        // A list without names that is not the first by name.
        empty = AddressData::AddList(QStringLiteral("Zz Empty"));
    }
    void TearDown() override
    {
        ui::setDefaultMessages(nullptr);
        print::DefaultPrinter().setBackend(nullptr);
        ui::ScreenManager::instance().resetForTests();
    }

    PrintReports *open()
    {
        auto *s = dynamic_cast<PrintReports *>(ui::ScreenManager::instance().show(QStringLiteral("PrintReports")));
        EXPECT_TRUE(s && QTest::qWaitForWindowActive(s));
        return s;
    }
    static void click(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    }
    static void chooseList(PrintReports *s, const QString &name) { reportsdriver::ChooseList(s, name); }
    static void chooseReport(PrintReports *s, const QString &entry) { reportsdriver::ChooseReport(s, entry); }
    static qint64 printParam() { return reportsdriver::PrintParamList(); }

    // Clicks a button of the screen whose click shows a message box; once the box is up and
    // active, Return closes it. The box's text, empty when none came.
    static QString clickThroughBox(QWidget *button)
    {
        QString text;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow())
                return;
            watch.stop();
            text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        watch.start();
        click(button);
        return text;
    }

    ReportData data;
    std::int32_t empty = 0;
};

} // namespace

TEST_F(ReportsOnDisplay, TheScreensOwnMessageBoxesKeepTheChosenListAndAClosedViewerChoosesTheFirst)
{
    PrintReports *s = open();
    ASSERT_TRUE(s);
    chooseReport(s, QStringLiteral("Phone List"));

    // Back from a viewer window: the first list by name is chosen again.
    chooseList(s, QStringLiteral("Wedding"));
    click(s->imgSave[0]);
    auto *w = dynamic_cast<ReportWindow *>(ui::ScreenManager::instance().find(QStringLiteral("RptPhoneList")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->close();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    EXPECT_EQ(s->cboMaillists->Text(), QStringLiteral("Other"));
    EXPECT_EQ(printParam(), data.other);

    // Back from a message box of the screen's own: the list chosen stays.
    const struct {
        const char *what;
        const char *list;
        int button;
        std::function<void()> arrange;
    } cases[] = {
        {"no names, Preview", "Zz Empty", 0, [] {}},
        {"no names, Print", "Zz Empty", 1, [] {}},
        {"a print that fails", "Wedding", 1,
         [this] {
             QFile blocker(data.app.file(QStringLiteral("blocked")));
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
             print::DefaultPrinter().setBackend(
                 std::make_shared<print::PdfBackend>(data.app.file(QStringLiteral("blocked/Printouts"))));
         }},
        {"a report that cannot be read", "Wedding", 0,
         [] { ReportData::exec(QStringLiteral("DROP VIEW qryRptPhoneList"), {}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString list = QString::fromLatin1(c.list);
        c.arrange();
        chooseList(s, list);
        const qint64 chosen = printParam();
        ASSERT_NE(chosen, data.other);
        const QString said = clickThroughBox(s->imgSave[std::size_t(c.button)]);
        EXPECT_FALSE(said.isEmpty());
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        QCoreApplication::processEvents();
        EXPECT_EQ(s->cboMaillists->Text(), list);
        EXPECT_EQ(printParam(), chosen);
    }
}
