#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;

// A program folder of its own for one test: a temporary folder that holds a copy of the
// empty data file as Data.mdb (upgraded to the current version unless asked otherwise) and
// of the tips file. The program folder points at it while the object lives, and so does
// the printouts folder, as the program's start sets it.
class TempAppFolder {
public:
    enum class Data { Upgraded, Baseline, None };
    explicit TempAppFolder(Data data = Data::Upgraded);
    ~TempAppFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
};

// The staged program folder of the build (generated data files and shipped assets).
QString StageDir();
// Copies the shipped files of the staged folder (pictures, settings), not its data files,
// registry or programs, into a program folder of a test.
void CopyShippedAssets(const QString &to);

// Whether a closed combo box shows the text whole in its face: a typing box inside its text
// box's margins with room for the cursor, a list inside the field the style gives its text.
bool ShowsWhole(QComboBox *combo, const QString &text);

// While it lives, no file of this process can grow past `bytes`: a disk that fills up. A
// write past it fails with "File too large", the system's word for this limit.
class FullDisk {
public:
    explicit FullDisk(unsigned long long bytes);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    unsigned long long m_saved = 0;
    void (*m_signal)(int) = nullptr;
};

// While it lives, this thread is held to the files' permissions, also when the tests run as
// root: the power to write where they do not allow it is set aside.
class NoWriteOverride {
public:
    NoWriteOverride();
    ~NoWriteOverride();
    NoWriteOverride(const NoWriteOverride &) = delete;
    NoWriteOverride &operator=(const NoWriteOverride &) = delete;

private:
    bool m_dropped = false;
};

// While it lives, nothing can be created in the folder by this thread, also when the tests
// run as root: the folder is made read-only and the power to override that is set aside.
class WriteProtected {
public:
    explicit WriteProtected(const QString &folder);
    ~WriteProtected();
    WriteProtected(const WriteProtected &) = delete;
    WriteProtected &operator=(const WriteProtected &) = delete;

private:
    QString m_folder;
    std::unique_ptr<NoWriteOverride> m_noOverride;
};

// A real user without any power over others' files: "nobody" when the tests run as root,
// else the user they run as.
struct PlainUser {
    unsigned uid = 0;
    unsigned gid = 0;
};
// Empty when the system has no such user.
std::optional<PlainUser> FindPlainUser();
// Gives the file or folder to the user (when the tests run as root; else it is theirs).
bool GiveTo(const PlainUser &user, const QString &path);
// Runs body in a child process that is that user and nothing more, and hands back what body
// returned; empty when the child could not become the user or did not end normally.
std::optional<QByteArray> RunAs(const PlainUser &user, const std::function<QByteArray()> &body);
