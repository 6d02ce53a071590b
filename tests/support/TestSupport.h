#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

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
