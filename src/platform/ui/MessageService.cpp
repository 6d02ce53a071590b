#include "platform/ui/MessageService.h"

#include "platform/ui/WindowKind.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace ui
{

namespace
{

// Beside its title a title bar holds the window's icon and its buttons.
constexpr int kTitleBarFurniture = 96;

// The box is at least as wide as its title needs, so the title bar shows it whole.
void holdTitle(QDialog &box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarFurniture;
    auto *spacer = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else if (auto *column = qobject_cast<QBoxLayout *>(box.layout()))
        column->addSpacerItem(spacer);
    else
        delete spacer;
}

QMessageBox::StandardButton standardButton(Answer a)
{
    switch (a) {
    case Answer::OK:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

class DialogMessages : public MessageService
{
public:
    Answer message(const MessageRequest &r) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
        if (r.staysOnTop)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.setText(QString(r.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        switch (r.icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        }
        QMessageBox::StandardButtons buttons;
        switch (r.buttons) {
        case Buttons::OK:
            buttons = QMessageBox::Ok;
            break;
        case Buttons::OKCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case Buttons::AbortRetryIgnore:
            buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            break;
        case Buttons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case Buttons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::RetryCancel:
            buttons = QMessageBox::Retry | QMessageBox::Cancel;
            break;
        }
        box.setStandardButtons(buttons);
        // Return presses the box's default, never a button the toolkit picks by role.
        if (QAbstractButton *chosen = box.button(standardButton(DefaultAnswer(r))))
            box.setDefaultButton(qobject_cast<QPushButton *>(chosen));
        holdTitle(box);
        switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::OK;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return r.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        }
    }

    QString input(const InputRequest &r) override
    {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
        box.setLabelText(r.prompt);
        box.setTextValue(r.defaultText);
        // An input box has one size, as a message box has: nothing to resize or maximise.
        box.sizeHint(); // lays the box out
        holdTitle(box);
        if (QLayout *layout = box.layout())
            layout->setSizeConstraint(QLayout::SetFixedSize);
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
    }
};
} // namespace

void UseDialogBoxes()
{
    static DialogMessages dialogs;
    setDefaultMessages(&dialogs);
    InstallWindowKinds();
}

} // namespace ui
