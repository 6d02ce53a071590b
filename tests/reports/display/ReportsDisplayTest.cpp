// The reports screen on a real display: its message boxes are real windows, shown by the
// program's own message service and closed by a key, so the screen loses the activation to
// them and gets it back as it does for the user.
#include "ReportData.h"
#include "ReportsScreenDriver.h"
#include "platform/print/PdfBackend.h"
#include "platform/print/Printer.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ChooserFit.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "reports/PrintReports.h"
#include "reports/ReportWindow.h"
#include "reports/ReportsScreens.h"
#include "shell/ShellScreens.h"
#include "support/LayoutCheck.h"
#include "support/RealInput.h"
#include "support/SteppingClock.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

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

    // Clicks a button of the screen whose click shows message boxes; each, once it is up and
    // active, is closed by Return. The boxes' texts, in order.
    static QStringList clickThroughBoxes(QWidget *button)
    {
        return throughBoxes([button] { click(button); });
    }
    static QStringList throughBoxes(const std::function<void()> &act)
    {
        QStringList texts;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow())
                return;
            texts.append(box->text());
            QTest::keyClick(box, Qt::Key_Return);
        });
        watch.start();
        act();
        return texts;
    }

    // A hand's click on a widget and keys typed, once the program has read them.
    void press(QWidget *w, PrintReports *s)
    {
        display.click(w);
        ASSERT_TRUE(display.waitUntilRead(s));
    }
    void typeKeys(const QString &text, PrintReports *s)
    {
        display.type(text);
        ASSERT_TRUE(display.waitUntilRead(s));
    }
    // The text of the list box replaced by typing, as a hand does: a click into it, Ctrl+A.
    void typeListName(PrintReports *s, const QString &text)
    {
        press(s->cboMaillists->comboBox()->lineEdit(), s);
        ASSERT_TRUE(s->cboMaillists->comboBox()->lineEdit()->hasFocus());
        display.key(0x61, {0xffe3}); // Ctrl+A
        typeKeys(text, s);
    }

    ReportData data;
    std::int32_t empty = 0;
    realinput::Display display;
};

// A printer whose document the test sees open (and acts at) and counts once it is whole.
template <class Backend> class Watched : public Backend
{
public:
    using Backend::Backend;
    std::function<void()> onOpen;
    int documents = 0;

protected:
    QPagedPaintDevice *openDevice(print::Orientation firstPage) override
    {
        if (onOpen)
            std::exchange(onOpen, nullptr)();
        return Backend::openDevice(firstPage);
    }
    void closeDevice(bool ok) override
    {
        Backend::closeDevice(ok);
        documents += ok;
    }
};

// An installed printer, as far as a report needs one: its documents go nowhere.
class NullPrinter : public print::PainterBackend
{
public:
    QString deviceName() const override { return QStringLiteral("Printer"); }
    print::DeviceCaps capabilities(print::Orientation) override { return {}; }

protected:
    QPagedPaintDevice *openDevice(print::Orientation) override
    {
        m_out.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_out);
        return m_writer.get();
    }
    void closeDevice(bool) override
    {
        m_writer.reset();
        m_out.close();
    }

private:
    QBuffer m_out;
    std::unique_ptr<QPdfWriter> m_writer;
};

// Clicks given through the X server while a report prints, as a hand's clicks are.
class InputDuringReportPrint : public ReportsOnDisplay
{
};

// A list name of wide letters: the chooser keeps a readable face, stays off the report list
// below it and inside its panel, and shows the name whole or cut with "…", whole in its tooltip.
TEST_F(ReportsOnDisplay, AWideListNameLeavesTheChooserReadableAndOffItsNeighbours)
{
    const QString wide(26, QLatin1Char('W'));
    AddressData::AddList(wide);
    PrintReports *s = open();
    ASSERT_TRUE(s);
    chooseList(s, wide);
    ui::DropDown *chooser = s->cboMaillists;
    EXPECT_EQ(chooser->Text(), wide);
    EXPECT_GE(QFontInfo(chooser->font()).pointSizeF(), ui::kSmallestChooserPoints - 0.01);
    EXPECT_FALSE(chooser->geometry().intersects(s->lstReports->geometry()));
    EXPECT_LE(chooser->geometry().bottom(), s->lstReports->y() - 1);
    EXPECT_LE(chooser->geometry().right(), s->Shape3->geometry().right());
    // Whole, or cut with "…" and whole in its tooltip: what the check takes a chooser's text to be.
    auto found = layoutcheck::Check(s);
    std::erase_if(found, [](const layoutcheck::Finding &f) {
        using K = layoutcheck::Kind;
        return f.kind != K::TextWider && f.kind != K::FaceSmall && f.kind != K::Overlaps && f.kind != K::Crossed;
    });
    EXPECT_TRUE(found.empty()) << layoutcheck::Describe(found).join(QLatin1Char('\n')).toStdString();
}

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
        const QStringList said = clickThroughBoxes(s->imgSave[std::size_t(c.button)]);
        EXPECT_FALSE(said.isEmpty());
        // The window manager gives the activation back to the screen; on a loaded machine it
        // may leave it nowhere after a box that lived only a moment, and the screen is then
        // activated as the user would, by a click.
        if (!QTest::qWaitForWindowActive(s, 2000))
            s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        QCoreApplication::processEvents();
        EXPECT_EQ(s->cboMaillists->Text(), list);
        EXPECT_EQ(printParam(), chosen);
    }
}

// The list whose name is typed into the list box is the one reported, however the name is
// confirmed (Enter, Preview, Print), never the list chosen before; a name no list has is
// refused aloud and nothing opens or prints.
TEST_F(ReportsOnDisplay, ANameTypedIntoTheListBoxIsTheListReported)
{
    ASSERT_TRUE(display.ready()) << "no X display with the test extension";
    PrintReports *s = open();
    ASSERT_TRUE(s);
    chooseReport(s, QStringLiteral("Phone List"));
    auto listOfPdf = [](const QString &pdf) { return PageLines(ReadPdfPages(pdf).at(0)).value(1); };
    const QDir printouts(data.app.file(QStringLiteral("Printouts")));
    auto pdfs = [&printouts] { return printouts.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time); };

    const struct {
        const char *name;
        const char *typed;
        int confirm; // 0 Preview, 1 Print, 2 Enter and then Preview
    } cases[] = {
        {"typed and previewed", "Wedding", 0},
        {"typed in small letters and printed", "wedding", 1},
        {"typed and confirmed by Enter", "WEDDING", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        chooseList(s, QStringLiteral("Other")); // the list chosen before
        ASSERT_EQ(printParam(), data.other);
        typeListName(s, QString::fromLatin1(c.typed));
        if (c.confirm == 2) {
            const QStringList said = throughBoxes([&] { typeKeys(QStringLiteral("\n"), s); });
            EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(printParam(), data.list);
            EXPECT_EQ(s->cboMaillists->Text(), QStringLiteral("Wedding"));
        }
        if (c.confirm == 1) {
            const QStringList before = pdfs();
            const QStringList said = throughBoxes([&] { press(s->imgSave[1], s); });
            QStringList added = pdfs();
            for (const QString &f : before)
                added.removeOne(f);
            ASSERT_EQ(added.size(), 1);
            EXPECT_TRUE(added[0].startsWith(QStringLiteral("Phone List - Wedding - "))) << added[0].toStdString();
            EXPECT_EQ(listOfPdf(printouts.filePath(added[0])), QStringLiteral("Wedding"));
            ASSERT_EQ(said.size(), 1) << "only where the report went";
            EXPECT_TRUE(said[0].contains(added[0]));
            EXPECT_EQ(printParam(), data.list);
        } else {
            press(s->imgSave[0], s);
            auto *w = dynamic_cast<ReportWindow *>(ui::ScreenManager::instance().find(QStringLiteral("RptPhoneList")));
            ASSERT_TRUE(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            const QString pdf = data.app.file(QStringLiteral("shown.pdf"));
            ASSERT_TRUE(w->CRViewer1->reportSource()->writePdf(pdf));
            EXPECT_EQ(listOfPdf(pdf), QStringLiteral("Wedding"));
            EXPECT_EQ(w->CRViewer1->reportSource()->rowCount(), 3);
            EXPECT_EQ(printParam(), data.list);
            w->close();
        }
        if (!QTest::qWaitForWindowActive(s, 2000))
            s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    }

    // A name no list has: refused aloud by each way of confirming it, the first list chosen.
    for (int confirm : {0, 1, 2}) {
        SCOPED_TRACE(confirm);
        chooseList(s, QStringLiteral("Wedding"));
        typeListName(s, QStringLiteral("Wedding Guests"));
        const QStringList before = pdfs();
        const QStringList said = throughBoxes([&] {
            if (confirm == 2)
                typeKeys(QStringLiteral("\n"), s);
            else
                press(s->imgSave[std::size_t(confirm)], s);
        });
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("The value you entered is not in the list."))) << said[0].toStdString();
        EXPECT_FALSE(ui::ScreenManager::instance().find(QStringLiteral("RptPhoneList")));
        EXPECT_EQ(pdfs(), before);
        EXPECT_EQ(s->cboMaillists->Text(), QStringLiteral("Other"));
        EXPECT_EQ(printParam(), data.other);
        if (!QTest::qWaitForWindowActive(s, 2000))
            s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    }
}

// A list name no list has is warned about on every way out of the screen ("Invaled Entry", a
// real box closed by a real key), and the way the user took goes on at that one click: the
// close box, maximise and help as Alt+F4 and the navigation bar do.
TEST_F(ReportsOnDisplay, EveryWayOutGoesOnAtTheFirstClickAfterTheInvaledEntryWarning)
{
    ASSERT_TRUE(display.ready()) << "no X display with the test extension";
    auto &sm = ui::ScreenManager::instance();
    auto shown = [&sm](const char *name) {
        ui::Form *f = sm.find(QString::fromLatin1(name));
        return f && f->isVisible();
    };
    auto control = [](PrintReports *s, const char *name) { return s->findChild<QWidget *>(QString::fromLatin1(name)); };
    struct Case {
        const char *name;
        std::function<void(PrintReports *)> act;
        std::function<bool(PrintReports *)> done;
    };
    const Case cases[] = {
        {"the close box", [&](PrintReports *s) { display.click(control(s, "cmdSize(3)")); },
         [&](PrintReports *) { return !sm.find(QStringLiteral("PrintReports")) && shown("Menu"); }},
        {"maximise", [&](PrintReports *s) { display.click(control(s, "cmdSize(2)")); },
         [&](PrintReports *s) { return control(s, "cmdSize(1)")->isVisible() && !control(s, "cmdSize(2)")->isVisible(); }},
        {"help", [&](PrintReports *s) { display.click(control(s, "cmdSize(4)")); },
         [&](PrintReports *) { return shown("FormHelp"); }},
        {"Alt+F4", [&](PrintReports *) { display.key(0xffc1, {0xffe9}); },
         [&](PrintReports *) { return !sm.find(QStringLiteral("PrintReports")) && shown("Menu"); }},
        {"the main menu's picture", [&](PrintReports *s) { display.click(control(s, "picButton(4)")); },
         [&](PrintReports *) { return !shown("PrintReports") && shown("Menu"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sm.resetForTests();
        PrintReports *s = open();
        ASSERT_TRUE(s);
        ASSERT_TRUE(display.waitForFocus(s));
        typeListName(s, QStringLiteral("Wedding Guests"));
        // Each box, once it is up and has the keyboard, is closed by Return from the keyboard.
        QStringList said;
        QList<QPointer<QMessageBox>> answered;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow() || answered.contains(box) || !display.waitForFocus(box))
                return;
            answered.append(box);
            said.append(box->text());
            display.key(0xff0d);
        });
        watch.start();
        c.act(s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.done(s); }, 10000)) << "one click is enough";
        watch.stop();
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("The value you entered is not in the list."))) << said[0].toStdString();
        EXPECT_EQ(printParam(), data.other) << "the first list chosen";
    }
}

// A second click on Print while the report prints prints nothing more; a report chosen
// meanwhile is chosen after the print, also where a message then says where the PDF went.
TEST_F(InputDuringReportPrint, ASecondClickOnPrintPrintsNothingMoreAndAReportChosenMeanwhileStaysChosen)
{
    ASSERT_TRUE(display.ready()) << "no X display with the test extension";
    for (const bool toPdf : {false, true}) {
        SCOPED_TRACE(toPdf ? "no printer installed: a PDF file" : "to a printer");
        std::shared_ptr<print::PainterBackend> backend;
        int *documents = nullptr;
        std::function<void()> *onOpen = nullptr;
        if (toPdf) {
            auto pdf = std::make_shared<Watched<print::PdfBackend>>(data.app.file(QStringLiteral("Printouts")));
            documents = &pdf->documents;
            onOpen = &pdf->onOpen;
            backend = pdf;
        } else {
            auto printer = std::make_shared<Watched<NullPrinter>>();
            documents = &printer->documents;
            onOpen = &printer->onOpen;
            backend = printer;
        }
        print::DefaultPrinter().setBackend(backend);
        PrintReports *s = open();
        ASSERT_TRUE(s);
        chooseList(s, QStringLiteral("Wedding"));
        chooseReport(s, QStringLiteral("Mail List"));
        const auto phone = s->lstReports->findItems(QStringLiteral("Phone List"), Qt::MatchExactly);
        ASSERT_EQ(phone.size(), 1);
        bool read = false;
        *onOpen = [&] {
            display.click(s->imgSave[1]);
            display.click(s->lstReports->viewport(), s->lstReports->visualItemRect(phone[0]).center());
            read = display.waitUntilRead(s, QEventLoop::ExcludeUserInputEvents);
        };
        SteppingClock clock;

        const QStringList said = clickThroughBoxes(s->imgSave[1]);
        ASSERT_TRUE(display.waitUntilRead(s));
        EXPECT_TRUE(read) << "the clicks reached the program during the print";

        EXPECT_EQ(*documents, 1);
        EXPECT_EQ(said.size(), toPdf ? 1 : 0);
        EXPECT_EQ(s->lstReports->currentItem(), phone[0]);
        EXPECT_TRUE(phone[0]->isSelected());
        EXPECT_TRUE(s->imgSave[1]->isEnabled());
        ui::ScreenManager::instance().resetForTests();
    }
}
