#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace ui
{

namespace
{
MessageService *&current()
{
    static MessageService *s = nullptr;
    return s;
}

QString &applicationTitle()
{
    static QString t;
    return t;
}

QString titleOrApp(const QString &title)
{
    if (!title.isEmpty())
        return title;
    return ApplicationTitle();
}

// The answer that starts nothing: the box's last button.
Answer safeAnswer(Buttons b)
{
    switch (b) {
    case Buttons::OK:
        return Answer::OK;
    case Buttons::OKCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
        return Answer::Cancel;
    case Buttons::AbortRetryIgnore:
        return Answer::Ignore;
    case Buttons::YesNo:
        return Answer::No;
    }
    return Answer::OK;
}

class DialogMessages : public MessageService
{
public:
    Answer message(const MessageRequest &r) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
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
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), r.title, r.prompt,
                                                   QLineEdit::Normal, r.defaultText, &ok);
        return ok ? text : QString();
    }
};
} // namespace

MessageService &messages()
{
    static DialogMessages real;
    return current() ? *current() : real;
}

void SetApplicationTitle(const QString &title)
{
    applicationTitle() = title;
}

QString ApplicationTitle()
{
    return applicationTitle().isEmpty() ? QCoreApplication::applicationName() : applicationTitle();
}

void setMessages(MessageService *service)
{
    current() = service;
}

Answer MsgBox(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    return messages().message(MessageRequest{titleOrApp(title), text, icon, buttons});
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    return messages().input(InputRequest{titleOrApp(title), prompt, defaultText});
}

ScriptedMessages::ScriptedMessages() : m_previous(current())
{
    setMessages(this);
}

ScriptedMessages::~ScriptedMessages()
{
    setMessages(m_previous);
}

Answer ScriptedMessages::message(const MessageRequest &request)
{
    shown.push_back(request);
    if (onMessage)
        onMessage(request);
    if (m_answers.empty()) {
        ++unanswered;
        return safeAnswer(request.buttons);
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

QString ScriptedMessages::input(const InputRequest &request)
{
    asked.push_back(request);
    if (m_inputs.empty()) {
        ++unanswered;
        return QString();
    }
    const QString t = m_inputs.front();
    m_inputs.pop_front();
    return t;
}

} // namespace ui
