// The backup program: copies the data file of the folder it is installed in and tells the
// user where the copy went.
#include "backup/basBackup.h"
#include "platform/ui/MessageService.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::UseDialogBoxes();
    return basBackup::Run(QCoreApplication::applicationDirPath());
}
