// The backup program: copies the data file of the folder it is installed in and tells the
// user where the copy went.
#include "backup/basBackup.h"
#include "platform/ui/MessageService.h"
#include "shell/BusyNotice.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::UseDialogBoxes();
    // A data file another program holds is said at once and waited for, as the program does.
    BusyNotice::Install();
    BusyNotice::BackingUp backingUp;
    return basBackup::Run(QCoreApplication::applicationDirPath());
}
