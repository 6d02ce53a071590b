/*
 * Builds the About dialog: logo, title, version and description, a read-only disclaimer and three
 * buttons. The constructor places every control in design coordinates and wires the buttons, then
 * Form_Load fills the texts and centres the window. System Info looks up a system-information
 * program in the registry and starts it, falling back to a message. Gen Errors exports the error
 * log, shows the file's path and tries to open it.
 */
#include "shell/About.h"

#include "platform/ui/Colors.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScreenManager.h"
#include "shell/basOpenDocument.h"
#include "store/basRegistery.h"
#include "store/basErrors.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QPushButton>

#ifndef VL_VERSION
// Used when the build supplies no version of its own.
#define VL_VERSION "1.0.0"
#endif

namespace
{
const QString kHklm = basRegistery::HKEY_LOCAL_MACHINE;

// A file of a folder by name, found regardless of letter case.
QString fileIn(const QString &folder, const QString &name)
{
    // Compares the folder's file names without regard to case, so "msinfo32.exe" matches
    // "MSINFO32.EXE". With no match it still returns the joined path, which the caller checks with
    // isFile.
    const QDir dir(folder);
    for (const QString &e : dir.entryList(QDir::Files))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return dir.filePath(name);
}
} // namespace

About::About() : ui::Form(QStringLiteral("About"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setDesignSize(6315, 3885);
    ui::setBackColor(this, Qt::white);

    ImgLogo = place(new ui::Picture(this), 240, 240, 1200, 900);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->LoadPicture(basUtilities::AppFile(QStringLiteral("zedlogo.jpg")));

    lblTitle = place(new QLabel(this), 1560, 240, 4500, 480);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 12, true));
    lblVersion = place(new QLabel(this), 1560, 720, 4500, 300);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = place(new QLabel(this), 1560, 1020, 4500, 900);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);

    for (int i = 0; i < 2; ++i) {
        // Two 15-unit lines, white directly above gray, form a single two-tone rule across the
        // dialog.
        Line1[i] = place(new QFrame(this), 240, 1980 + i * 15, 5835, 15);
        Line1[i]->setFrameShape(QFrame::HLine);
        ui::setBackColor(Line1[i], i == 0 ? QColor(Qt::white) : QColor(Qt::gray));
    }

    txtDisclaimer = place(new QPlainTextEdit(this), 240, 2100, 3900, 1560);
    txtDisclaimer->setObjectName(QStringLiteral("txtDisclaimer"));
    txtDisclaimer->setReadOnly(true);
    txtDisclaimer->setFrameShape(QFrame::NoFrame);
    txtDisclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdOK = place(new QPushButton(QStringLiteral("OK"), this), 4320, 2100, 1755, 375);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Marked as default, but Return is handled in keyPressEvent, which prefers whichever button
    // has the focus.
    cmdOK->setDefault(true);
    cmdSysInfo = place(new QPushButton(QStringLiteral("&System Info..."), this), 4320, 2580, 1755, 375);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdErrors = place(new QPushButton(QStringLiteral("Gen Errors"), this), 4320, 3060, 1755, 375);
    cmdErrors->setObjectName(QStringLiteral("cmdErrors"));

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
    connect(cmdErrors, &QPushButton::clicked, this, [this] { cmdErrors_Click(); });
}

void About::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + basGlobal::AppTitle);
    lblVersion->setText(QStringLiteral("Version ") + QStringLiteral(VL_VERSION));
    lblTitle->setText(basGlobal::AppTitle);
    lblDescription->setText(QStringLiteral("Vowlist keeps the guest book of a wedding\n"
                                           "and prints its envelopes, reply cards,\n"
                                           "phone lists and mail-list reports.\n"
                                           "Made for couples and their families."));
    txtDisclaimer->setPlainText(QStringLiteral(
        "This program is provided as it is, without warranty of any kind. Keep a backup of your "
        "guest data: use the Backup button of the main menu before large changes."));
    centreOnScreen();
}

void About::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return presses the enabled push button that has the focus, such as System Info after
        // tabbing to it, and otherwise OK.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget()); focused && focused->isEnabled())
            focused->click();
        else
            cmdOK->click();
        return;
    case Qt::Key_Escape:
        // Escape closes the dialog directly, as OK does.
        cmdOK_Click();
        return;
    default:
        ui::Form::keyPressEvent(event);
    }
}

void About::cmdOK_Click()
{
    ui::ScreenManager::instance().unload(this);
}

void About::cmdSysInfo_Click()
{
    StartSysInfo();
}

bool About::GetKeyValue(const QString &root, const QString &subKey, const QString &valueName, QString &value)
{
    return basRegistery::GetKeyValue(root, subKey, valueName, value);
}

void About::StartSysInfo()
{
    try {
        QString path;
        // First tries a registry value holding the program's full path. Only when that value is
        // missing or the start fails does it fall back to the folder value.
        if (GetKeyValue(kHklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                        QStringLiteral("PATH"), path) &&
            basOpenDocument::StartProgram(path))
            return;
        QString folder;
        // This second value names a folder, in which the program file is looked up by name.
        if (GetKeyValue(kHklm, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                        QStringLiteral("MSINFO"), folder)) {
            const QString program = fileIn(folder, QStringLiteral("MSINFO32.EXE"));
            if (QFileInfo(program).isFile() && basOpenDocument::StartProgram(program))
                return;
        }
    } catch (...) {
    }
    // Reached when neither lookup starts the program, or when either one throws. Exceptions are
    // swallowed, so the user only sees this message.
    ui::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), ui::Buttons::OK,
               ui::Icon::None);
}

void About::cmdErrors_Click()
{
    QString report;
    bool written = false;
    try {
        // ExportErrorLog fills report with the file's path. A false result is shown as there being
        // no errors to report.
        written = basErrors::ExportErrorLog(&report);
    } catch (const std::exception &e) {
        ui::MsgBox(QStringLiteral("The error report could not be written.") + QStringLiteral("\r\n") +
                       QString::fromUtf8(e.what()),
                   ui::Buttons::OK, ui::Icon::Exclamation);
        return;
    }
    if (!written) {
        ui::MsgBox(QStringLiteral("There are no errors to report"), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    // Named, so the user can find it when no program opens it.
    ui::MsgBox(QStringLiteral("Error report generated") + QStringLiteral("\r\n") + QDir::toNativeSeparators(report),
               ui::Buttons::OK, ui::Icon::Information);
    try {
        // A failure to open the report is ignored, because its path has already been shown to the
        // user.
        basOpenDocument::OpenDocument(report);
    } catch (...) {
    }
}
