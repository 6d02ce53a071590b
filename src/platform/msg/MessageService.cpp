/*
 * Routes every message and input box through one MessageService chosen at call time: the installed
 * service, else the default service, else a silent one that shows nothing. MsgBox and InputBox
 * count each box and hold an Asking while the service answers, so watchers are told up before the
 * box and down after it. ScriptedMessages installs itself and restores the previous service when
 * it is destroyed, so instances must be destroyed in the reverse order of their creation.
 */
#include "platform/msg/MessageService.h"

#include "platform/msg/Asking.h"

#include <QCoreApplication>

#include <algorithm>

namespace ui
{

namespace
{
MessageService *&current()
{
    // Function-local statics are set up on first use, whatever the order in which other statics
    // are initialised.
    static MessageService *s = nullptr;
    return s;
}

MessageService *&fallback()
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
    // Covers a value outside the listed enumerators.
    return Answer::OK;
}

// Where no boxes can be shown: every box gets the answer that starts nothing.
class SilentMessages : public MessageService
{
public:
    Answer message(const MessageRequest &r) override { return safeAnswer(r.buttons); }
    QString input(const InputRequest &) override { return QString(); }
};

} // namespace

MessageService &messages()
{
    static SilentMessages silent;
    if (current())
        return *current();
    return fallback() ? *fallback() : silent;
}

void SetApplicationTitle(const QString &title)
{
    applicationTitle() = title;
}

QString ApplicationTitle()
{
    // An empty title means the program's name, so setting an empty title goes back to it.
    return applicationTitle().isEmpty() ? QCoreApplication::applicationName() : applicationTitle();
}

void setMessages(MessageService *service)
{
    current() = service;
}

void setDefaultMessages(MessageService *service)
{
    fallback() = service;
}

namespace
{
unsigned long long boxesShown = 0;
}

unsigned long long BoxesShown()
{
    return boxesShown;
}

namespace
{
struct Watching {
    int id;
    BoxWatcher watcher;
};
std::vector<Watching> &boxWatchers()
{
    static std::vector<Watching> all;
    return all;
}

void tellWatchers(bool up)
{
    // A watcher may stop watching while it is told.
    const std::vector<Watching> now = boxWatchers();
    for (const Watching &w : now)
        w.watcher(up);
}
} // namespace

int WatchBoxes(BoxWatcher watcher)
{
    // Ids start at 1 and are never reused.
    static int next = 0;
    boxWatchers().push_back({++next, std::move(watcher)});
    return next;
}

void StopWatchingBoxes(int id)
{
    auto &all = boxWatchers();
    // An unknown id removes nothing.
    all.erase(std::remove_if(all.begin(), all.end(), [id](const Watching &w) { return w.id == id; }), all.end());
}

Asking::Asking()
{
    tellWatchers(true);
}

Asking::~Asking()
{
    tellWatchers(false);
}

Answer MsgBox(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    ++boxesShown;
    // The Asking lives until the return, so watchers hear down after the answer, even when the
    // service throws.
    Asking asking;
    return messages().message(MessageRequest{titleOrApp(title), text, icon, buttons});
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    ++boxesShown;
    Asking asking;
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
    // onMessage runs before the queue is read, so it can queue the answer for this same box.
    if (onMessage)
        onMessage(request);
    if (m_answers.empty()) {
        ++unanswered;
        // With the queue empty, the box gets its last button's answer and is counted as
        // unanswered.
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
