// Writes the shipped empty data file and the tips file from the schema code.
#include "TipsSource.h"

#include "store/Schema.h"

#include <QFile>
#include <QString>
#include <cstdio>

// Rebuilds both outputs from scratch: old copies are deleted, the empty data file gets the
// baseline schema and is compacted with VACUUM, then the tips file gets its schema and every
// parsed entry inside one transaction. Any exception deletes both outputs, so a failed run leaves
// neither file; exit code 2 means bad usage and 1 a failure.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vl_mkdata DATA_EMPTY.mdb VLTIPS.mdb TIPS_SOURCE\n");
        return 2;
    }
    const QString dataPath = QString::fromLocal8Bit(argv[1]);
    const QString tipsPath = QString::fromLocal8Bit(argv[2]);
    try {
        QFile::remove(dataPath);
        QFile::remove(tipsPath);
        auto data = Schema::CreateFile(dataPath);
        Schema::CreateBaseline(*data);
        data->execute(QStringLiteral("VACUUM"));
        data->close();

        const auto entries = ReadTipsSource(QString::fromLocal8Bit(argv[3]));
        auto tips = Schema::CreateFile(tipsPath);
        Schema::CreateTips(*tips);
        db::Transaction tx(*tips);
        for (const TipEntry &e : entries)
            tips->execute(QStringLiteral("INSERT INTO tblHelp (FormName, FieldName, Title, Description) "
                                         "VALUES (?, ?, ?, ?)"),
                          {e.formName, e.fieldName, e.title, e.description});
        tx.commit();
        tips->close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vl_mkdata: %s\n", e.what());
        QFile::remove(dataPath);
        QFile::remove(tipsPath);
        return 1;
    }
    return 0;
}
