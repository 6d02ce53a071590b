#pragma once

#include "platform/db/Busy.h"
#include "platform/msg/Asking.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

// The program's watcher of a data file that another program holds: within a moment of a
// statement meeting the lock a notice says that the guest data is in use by another program and
// that the program waits; it stays painted while the program waits. Past a limit the user
// chooses to wait again (Retry) or to stop: at the start Quit ends the program, later Cancel
// gives up what was asked (a save leaves the edit on the screen, unsaved). Nothing else of the
// program takes input meanwhile. The notice has no close box: only its question's answers end
// a wait, and what the user pressed before the question came answers nothing.
class BusyNotice : public QWidget, public db::BusyWatcher
{
    Q_OBJECT
public:
    // Makes the notice the watcher of every connection (the program does at start); Uninstall
    // takes it away again.
    static BusyNotice &Install();
    static void Uninstall();
    // The installed notice; nullptr when none is.
    static BusyNotice *instance();

    // While one lives, the program is starting: the user's choice is Retry or Quit.
    class StartingUp
    {
    public:
        StartingUp();
        ~StartingUp();
        StartingUp(const StartingUp &) = delete;
        StartingUp &operator=(const StartingUp &) = delete;
    };
    static bool startingUp();

    // While one lives, the waiting program is the backup: the user's choice is Retry or Cancel,
    // which stops the backup.
    class BackingUp
    {
    public:
        BackingUp();
        ~BackingUp();
        BackingUp(const BackingUp &) = delete;
        BackingUp &operator=(const BackingUp &) = delete;
    };
    static bool backingUp();

    // How long the program waits before the user is asked, in the platform clock's time.
    static constexpr int kLimitMs = 10000;
    static void setLimitForTests(int ms);

    bool stillBusy(const QString &path, int attempt, bool writing) override;
    void busyOver(const QString &path) override;

    // Whether the notice asks the user now (its buttons shown).
    bool asking() const;

    QLabel *lblCaption = nullptr;
    QLabel *lblMessage = nullptr;
    QPushButton *cmdRetry = nullptr;
    QPushButton *cmdStop = nullptr; // "Quit" at the start, "Cancel" later

Q_SIGNALS:
    // The notice is on the screen, painted, and the program waits (once per pause).
    void waiting();
    // The notice asks the user (its buttons are up).
    void asked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    BusyNotice();
    void showWaiting(const QString &path);
    bool ask(const QString &path, bool writing);
    void pause();
    void fit();

    QPointer<QWidget> m_owner; // the window that was active when the wait began
    std::unique_ptr<ui::Asking> m_up; // while shown: the program waits on it, as on a box
    qint64 m_since = 0;
    enum class Answer { None, Retry, Stop } m_answer = Answer::None;
    bool m_gaveUp = false;
};
