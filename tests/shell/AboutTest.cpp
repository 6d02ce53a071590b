/*
 * Tests the About screen: its title, version line and OK button, the button that writes the error
 * log to a report and opens it, the texts for opener result codes, the system information button
 * driven by a registry file, and closing by keyboard. The fixture shows the screen through the
 * base fixture's show() and writes registry text and small executable scripts into the test
 * folder. Each test clicks a button and then compares the messages recorded in msgs->shown, and
 * the lists opened and started, with what that button should have done.
 */
#include "platform/ui/MessageService.h"
#include "ShellScreensTest.h"

#include "shell/About.h"
#include "shell/Menu.h"
#include "shell/basOpenDocument.h"
#include "store/basErrors.h"
#include "store/basUtilities.h"

#include "store/basGlobal.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class AboutTest : public ShellScreensTest
{
protected:
    // Null when the shown screen is not an About; tests that use the result without checking it
    // fail on the EXPECT first.
    About *about()
    {
        auto *a = dynamic_cast<About *>(show(QStringLiteral("About")));
        EXPECT_NE(a, nullptr);
        return a;
    }
    // Replaces registry.ini in the test folder with the given text; the registry tests use
    // ${AppFolder}, which the expected start path shows to stand for the test folder.
    void writeRegistry(const QByteArray &text)
    {
        QFile f(folder->file(QStringLiteral("registry.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Closed before the permissions change, so the contents are on disk when the file is run or
    // opened.
    void writeProgram(const QString &name)
    {
        QFile f(folder->file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(AboutTest, ShowsTitleAndVersionAndOkUnloadsIt)
{
    About *a = about();
    EXPECT_EQ(a->windowTitle(), QStringLiteral("About Vowlist"));
    EXPECT_EQ(a->lblTitle->text(), QStringLiteral("Vowlist"));
    // Exactly "Version" and three dotted numbers, such as "Version 1.4.12"; the anchors reject any
    // text before or after.
    EXPECT_TRUE(
        a->lblVersion->text().contains(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$"))))
        << a->lblVersion->text().toStdString();
    EXPECT_FALSE(a->txtDisclaimer->toPlainText().isEmpty());
    EXPECT_TRUE(a->cmdOK->isDefault());
    QTest::mouseClick(a->cmdOK, Qt::LeftButton);
    // OK must unload the screen, not merely hide it.
    EXPECT_FALSE(ui::ScreenManager::instance().isLoaded(QStringLiteral("About")));
}

TEST_F(AboutTest, AnEmptyLogIsToldAndNothingOpens)
{
    About *a = about();
    QTest::mouseClick(a->cmdErrors, Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("There are no errors to report"));
    EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Information);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AboutTest, TheReportIsWrittenThenTheFileJustWrittenOpens)
{
    // The description holds double quotes: the report quotes each field and doubles inner quotes,
    // and the fields appear in the order second, first, fourth, third, as in
    // ,"Menu","Form_Load","Invalid ""call""","5",.
    basErrors::LogError(QStringLiteral("Form_Load"), QStringLiteral("Menu"), QStringLiteral("5"),
                        QStringLiteral("Invalid \"call\""), QStringLiteral("1000"));
    About *a = about();
    QTest::mouseClick(a->cmdErrors, Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    const QString report = folder->file(QStringLiteral("VL_ErrorList.doc"));
    // The heading, a CR LF pair, then the full path of the report written.
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Error report generated\r\n") + report);
    EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Information);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(report));
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(",\"Menu\",\"Form_Load\",\"Invalid \"\"call\"\"\",\"5\","));
}

TEST_F(AboutTest, AFailingOpenerIsToldAndTheProgramGoesOn)
{
    basErrors::LogError(QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("1"), QStringLiteral("d"),
                        QStringLiteral("XXX"));
    // The opener now reports failure, so a second message follows the one saying the report was
    // generated.
    openerAnswer = false;
    About *a = about();
    QTest::mouseClick(a->cmdErrors, Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 2u);
    // The message says where the report was written, so it can be opened by hand.
    EXPECT_EQ(msgs->shown[1].text, QStringLiteral("No association for file extension\r\n") +
                                       folder->file(QStringLiteral("VL_ErrorList.doc")));
    EXPECT_EQ(msgs->shown[1].icon, ui::Icon::None);
    EXPECT_EQ(msgs->shown[1].buttons, ui::Buttons::OK);
    EXPECT_EQ(msgs->shown[1].title, ui::ApplicationTitle()); // the application title
    EXPECT_TRUE(a->isVisible());
    // The failed open leaves About visible and ended at 0: the program goes on.
    EXPECT_EQ(ended, 0);
}

// The desktop's opener tells that no program opens the report only when it ends, after it
// started; the user is told so then, with where the report is.
TEST_F(AboutTest, TheDesktopsOpenerFindingNoProgramIsToldWithWhereTheReportIs)
{
    // The override is cleared, so the opener actually run is the script named xdg-open written
    // below, which saves its first argument to the file "asked" and exits non-zero.
    basOpenDocument::SetOpenerForTests({});
    const QString asked = folder->file(QStringLiteral("asked"));
    {
        QFile f(folder->file(QStringLiteral("xdg-open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + asked.toUtf8() + "'\nexit 3\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The test folder goes first on PATH, so this script is found before any other of that name.
    qputenv("PATH", folder->path().toUtf8() + ':' + path);
    basErrors::LogError(QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("1"), QStringLiteral("d"),
                        QStringLiteral("XXX"));
    About *a = about();
    QTest::mouseClick(a->cmdErrors, Qt::LeftButton);
    const QString report = folder->file(QStringLiteral("VL_ErrorList.doc"));
    // The failure is known only once the opener's process has ended, so the second message is
    // awaited for up to 20 seconds instead of being read right after the click.
    EXPECT_TRUE(QTest::qWaitFor([this] { return msgs->shown.size() >= 2; }, 20000));
    // PATH is put back before any ASSERT below can end the test early.
    qputenv("PATH", path);
    ASSERT_EQ(msgs->shown.size(), 2u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("Error report generated\r\n") + report);
    EXPECT_EQ(msgs->shown[1].text, QStringLiteral("No association for file extension\r\n") + report);
    QFile f(asked);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The script received the report's path as its argument.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), report);
}

TEST_F(AboutTest, AnOpenerThatThrowsCountsAsFailed)
{
    basOpenDocument::SetOpenerForTests([](const QUrl &) -> bool { throw std::runtime_error("no desktop"); });
    writeProgram(QStringLiteral("report.doc"));
    // A throwing opener counts as failed with code 31, whose text in the table below is "No
    // association for file extension".
    EXPECT_EQ(basOpenDocument::ShellOpen(folder->file(QStringLiteral("report.doc"))), 31);
}

TEST_F(AboutTest, AReportThatCannotBeWrittenIsTold)
{
    // With the database handle reset and its file removed, the report cannot be built, so an
    // exclamation message is shown and nothing opens.
    basGlobal::DataDb.reset();
    ASSERT_TRUE(QFile::remove(folder->file(QStringLiteral("Data.mdb"))));
    About *a = about();
    QTest::mouseClick(a->cmdErrors, Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_TRUE(msgs->shown[0].text.startsWith(QStringLiteral("The error report could not be written.")));
    EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Exclamation);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AboutTest, ShellResultCodesAndTheirTexts)
{
    struct Case {
        int code;
        const char *text;
    } cases[] = {{2, "File not found"},
                 {3, "Path not found"},
                 {5, "Access denied"},
                 {8, "Out of memory"},
                 {11, "Invalid EXE file or error in EXE image"},
                 {26, "A sharing violation occurred"},
                 {27, "Incomplete or invalid file association"},
                 {28, "DDE Time out"},
                 {29, "DDE transaction failed"},
                 {30, "DDE busy"},
                 {31, "No association for file extension"},
                 {32, "DLL not found"},
                 {0, "Unknown error"},
                 {4, "Unknown error"},
                 {25, "Unknown error"}};
    // Codes not in the table, such as 0, 4 and 25, all give "Unknown error".
    for (const auto &c : cases)
        EXPECT_EQ(basOpenDocument::ShellErrorText(c.code), QString::fromLatin1(c.text)) << c.code;
}

TEST_F(AboutTest, OpeningAMissingDocumentSaysFileNotFound)
{
    basOpenDocument::OpenDocument(folder->file(QStringLiteral("nothing.doc")));
    ASSERT_EQ(msgs->shown.size(), 1u);
    // The text, a CR LF pair, then the missing path.
    EXPECT_EQ(msgs->shown[0].text,
              QStringLiteral("File not found\r\n") + folder->file(QStringLiteral("nothing.doc")));
    EXPECT_TRUE(opened.isEmpty());
    // An opened document says nothing.
    writeProgram(QStringLiteral("notes.doc"));
    basOpenDocument::OpenDocument(folder->file(QStringLiteral("notes.doc")));
    // A successful open adds no message; the count stays at the one from before.
    EXPECT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(AboutTest, SystemInformationStartsTheRegisteredProgram)
{
    writeProgram(QStringLiteral("sysinfo"));
    // A PATH value with the sz: prefix under the tool's key names the program itself, and that
    // program is what gets started.
    writeRegistry(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=sz:${AppFolder}/sysinfo\n");
    About *a = about();
    QTest::mouseClick(a->cmdSysInfo, Qt::LeftButton);
    EXPECT_EQ(started, QStringList{folder->file(QStringLiteral("sysinfo"))});
    EXPECT_TRUE(msgs->shown.empty());
}

TEST_F(AboutTest, SystemInformationFromTheRegisteredFolder)
{
    writeProgram(QStringLiteral("msinfo32.exe"));
    // Here the key names a folder, and the program started is msinfo32.exe inside it.
    writeRegistry(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=sz:${AppFolder}\n");
    About *a = about();
    QTest::mouseClick(a->cmdSysInfo, Qt::LeftButton);
    EXPECT_EQ(started, QStringList{folder->file(QStringLiteral("msinfo32.exe"))});
    EXPECT_TRUE(msgs->shown.empty());
}

TEST_F(AboutTest, SystemInformationUnavailable)
{
    struct Case {
        const char *name;
        QByteArray registry;
    } cases[] = {
        {"no registry file", {}},
        {"path to a missing program",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=sz:${AppFolder}/gone\n"},
        {"folder without the program",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=sz:${AppFolder}/none\n"},
    };
    About *a = about();
    for (const auto &c : cases) {
        // The first case writes nothing, so no registry.ini exists; the later cases overwrite it,
        // while the same About stays open throughout.
        if (!c.registry.isNull())
            writeRegistry(c.registry);
        // Cleared each case so that every case must add exactly one message.
        msgs->shown.clear();
        QTest::mouseClick(a->cmdSysInfo, Qt::LeftButton);
        ASSERT_EQ(msgs->shown.size(), 1u) << c.name;
        EXPECT_EQ(msgs->shown[0].text, QStringLiteral("System Information Is Unavailable At This Time"))
            << c.name;
        EXPECT_EQ(msgs->shown[0].icon, ui::Icon::None) << c.name;
        EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::OK) << c.name;
        EXPECT_TRUE(started.isEmpty()) << c.name;
    }
}

TEST_F(AboutTest, ReturnAndEscapeCloseTheBoxAsADialogBoxDoes)
{
    struct Case {
        const char *name;
        Qt::Key key;
        bool focusOnErrors; // Return presses the focused button, as in a dialog box
        bool closes;
    };
    // Return, Enter and Escape close the box from anywhere, Escape even with another button
    // focused, but Return with the focus on the errors button presses that button instead.
    const Case cases[] = {
        {"Return", Qt::Key_Return, false, true},
        {"Enter", Qt::Key_Enter, false, true},
        {"Escape", Qt::Key_Escape, false, true},
        {"Escape on another button", Qt::Key_Escape, true, true},
        {"Return on Gen Errors", Qt::Key_Return, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        msgs->shown.clear();
        About *a = about();
        ASSERT_NE(a, nullptr);
        QWidget *target = a;
        if (c.focusOnErrors) {
            a->cmdErrors->setFocus();
            target = a->cmdErrors;
        }
        QTest::keyClick(target, c.key);
        // The screen is gone from the manager exactly when the case expects a close.
        EXPECT_EQ(find(QStringLiteral("About")) == nullptr, c.closes);
        if (!c.closes) {
            // With an empty log, the pressed errors button gives the no-errors message.
            ASSERT_EQ(msgs->shown.size(), 1u);
            EXPECT_EQ(msgs->shown[0].text, QStringLiteral("There are no errors to report"));
            // Unloaded by hand so the next case's about() shows a new screen.
            ui::ScreenManager::instance().unload(QStringLiteral("About"));
        }
    }
}
