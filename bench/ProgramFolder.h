#pragma once

// The installed program folder of the benchmarks that run the real program.
#include "SampleData.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// The installed program folder: the program, its pictures and shipped files, and the same
// data file of 10,000 households; with a street length, the household the print screen
// previews at start has a street that long (unbroken: one word without a blank).
struct ProgramFolder {
    inline static const QString kStage = QStringLiteral(VL_STAGE_DIR);

    QTemporaryDir dir;
    QString prepared;

    explicit ProgramFolder(int streetLength = 0, bool unbroken = false)
    {
        const QStringList leftByRuns = {QStringLiteral("Data.mdb"), QStringLiteral("DataOrig.mdb"),
                                        QStringLiteral("DataCompacted.mdb"), QStringLiteral("Vowlist.lock")};
        for (const QString &name : QDir(kStage).entryList(QDir::Files)) {
            if (!leftByRuns.contains(name) && !name.startsWith(QLatin1String("Data_Backup_")))
                QFile::copy(kStage + QLatin1Char('/') + name, dir.filePath(name));
        }
        SampleData::Write(dir.filePath(QStringLiteral("Data_Empty.mdb")), dir.path(), 10000);
        if (streetLength > 0)
            SampleData::LengthenFirstStreet(dir.filePath(QStringLiteral("Data.mdb")), streetLength, unbroken);
        // One start first, so the timed ones start on the file as a start leaves it (the
        // settings a first start stores already stored), as every start after the first does.
        started = runToMainMenu();
        for (const char *name : {"DataOrig.mdb", "DataCompacted.mdb"})
            QFile::remove(dir.filePath(QString::fromLatin1(name)));
        prepared = dir.filePath(QStringLiteral("Prepared.mdb"));
        QFile::rename(dir.filePath(QStringLiteral("Data.mdb")), prepared);
    }

    // Starts the program with its timing switch and waits for its main menu; false when the
    // menu was not shown. seconds: from the process start to the program's word.
    bool runToMainMenu(double *seconds = nullptr)
    {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        program.start(dir.filePath(QStringLiteral("Vowlist")), {QStringLiteral("--time-start-up")});
        QByteArray out;
        while (!out.contains("main menu shown") && program.waitForReadyRead(30000))
            out += program.readAllStandardOutput();
        if (seconds)
            *seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        const bool shown = out.contains("main menu shown");
        if (!program.waitForFinished(30000))
            program.kill();
        return shown;
    }

    bool started = false;
};

