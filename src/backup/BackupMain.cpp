// The backup program: copies the data file of the folder it is installed in and tells the
// user where the copy went.
#include "backup/basBackup.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const basBackup::Result result = basBackup::BackupData(QCoreApplication::applicationDirPath());
    const basBackup::Message message = basBackup::ResultMessage(result);
    QMessageBox box(message.failure ? QMessageBox::Critical : QMessageBox::Information, message.title,
                    message.text, QMessageBox::Ok);
    box.exec();
    return result.ok ? 0 : 1;
}
