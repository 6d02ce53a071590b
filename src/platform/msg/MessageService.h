#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace ui
{

enum class Icon { None, Stop, Question, Exclamation, Information };
enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageRequest {
    QString title; // as shown: the application title when the caller gave none
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    // The button Return presses; none for the box's first. A question that deletes or
    // discards names the answer that keeps the data.
    std::optional<Answer> defaultButton;
    // Kept above every other window, those of other programs too: for a box that no window of
    // its own program stands behind.
    bool staysOnTop = false;
};

struct InputRequest {
    QString title;
    QString prompt;
    QString defaultText;
};

// Every message box and input box goes through one service, so tests can answer them.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual Answer message(const MessageRequest &request) = 0;
    // The text typed; an empty text when the user cancels.
    virtual QString input(const InputRequest &request) = 0;
};

MessageService &messages();
// Installs a service; nullptr goes back to the default one.
void setMessages(MessageService *service);
// The service used when none is installed: the forms layer's dialog boxes in the program.
// Without one, every box gets the answer that starts nothing (no dialog can be shown).
void setDefaultMessages(MessageService *service);

// The application title: what a message box without a title of its own shows. Kept here and
// not as the toolkit's display name, which would be appended to every window title.
// Until one is set it is the program's name.
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();

// A modal message box. A box without a title shows the application title; Return presses
// `defaultButton`, the first button when none is given.
Answer MsgBox(const QString &text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const QString &title = QString(), std::optional<Answer> defaultButton = std::nullopt);
// The button Return presses on such a box.
Answer DefaultAnswer(const MessageRequest &request);
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString());
// How many message and input boxes have been shown so far: a handler can tell whether the
// user was asked something while it ran.
unsigned long long BoxesShown();

// A stand-in for tests: answers from a queue and records every box. With the queue empty it
// answers with the box's last button (No, Cancel, Ignore or OK), which starts nothing, and
// counts the box as unanswered. It installs itself for its lifetime.
class ScriptedMessages : public MessageService
{
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    void answer(Answer a) { m_answers.push_back(a); }
    // The next box is answered as Return answers it: by its default button.
    void pressReturn() { m_answers.push_back(std::nullopt); }
    void answerInput(const QString &text) { m_inputs.push_back(text); }

    Answer message(const MessageRequest &request) override;
    QString input(const InputRequest &request) override;

    std::vector<MessageRequest> shown;
    std::vector<InputRequest> asked;
    int unanswered = 0;
    // Runs while a box is "up", before it is answered.
    std::function<void(const MessageRequest &)> onMessage;

private:
    std::deque<std::optional<Answer>> m_answers;
    std::deque<QString> m_inputs;
    MessageService *m_previous;
};

} // namespace ui
