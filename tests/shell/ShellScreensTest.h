#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "shell/NavigationBar.h"
#include "support/TaskScreen.h"
#include "support/TestSupport.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

// Every case gets a program folder of its own, the scripted message boxes, the shell's screens
// and stand-ins for the task screens, and fakes for opening documents and starting programs.
class ShellScreensTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ui::Form *show(const QString &name);
    ui::Form *find(const QString &name) const;
    TaskScreen *task(const QString &name) const;
    // Writes a small picture under a name of the program folder.
    void writePicture(const QString &name, Qt::GlobalColor color);
    // Writes a file named BackupData that may be started.
    void writeBackupProgram();

    std::unique_ptr<TempAppFolder> folder;
    std::unique_ptr<ui::ScriptedMessages> msgs;
    int ended = 0;
    QList<QUrl> opened;
    bool openerAnswer = true;
    QStringList started;
    int setupShown = 0;
};

// Mouse actions sent to a widget; positions in its own pixels.
void Press(QWidget *w, QPoint at = QPoint(5, 5));
void Release(QWidget *w, QPoint at = QPoint(5, 5));
void Click(QWidget *w, QPoint at = QPoint(5, 5));
void MoveOver(QWidget *w, QPoint at = QPoint(5, 5));
