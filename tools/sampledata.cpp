// Writes a realistic data file for benchmarks and manual trials:
//   vl_sampledata --empty Data_Empty.mdb --out FOLDER --households N [--baseline] [--peer-csv FILE]
//                 [--first-street-length N [--unbroken]]
#include "SampleData.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <stdexcept>

int main(int argc, char **argv)
{
    // The application object supplies the command-line arguments as QStrings through arguments().
    QCoreApplication app(argc, argv);
    QString empty, out, peer;
    int n = 0, streetLength = 0;
    bool baseline = false, unbroken = false;
    const QStringList args = app.arguments();
    // Options may come in any order; an option needing a value that comes last, or any unknown
    // word, prints usage and exits 2. A non-numeric --households value becomes 0, which still
    // writes a file with no households.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--empty") && i + 1 < args.size())
            empty = args[++i];
        else if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == QLatin1String("--households") && i + 1 < args.size())
            n = args[++i].toInt();
        else if (args[i] == QLatin1String("--peer-csv") && i + 1 < args.size())
            peer = args[++i];
        else if (args[i] == QLatin1String("--baseline"))
            baseline = true;
        else if (args[i] == QLatin1String("--first-street-length") && i + 1 < args.size())
            streetLength = args[++i].toInt();
        else if (args[i] == QLatin1String("--unbroken"))
            unbroken = true;
        else {
            std::fprintf(stderr, "usage: vl_sampledata --empty Data_Empty.mdb --out FOLDER --households N "
                                 "[--baseline] [--peer-csv FILE] [--first-street-length N [--unbroken]]\n");
            return 2;
        }
    }
    if (empty.isEmpty() || out.isEmpty() || n < 0) {
        std::fprintf(stderr, "vl_sampledata: --empty and --out are required\n");
        return 2;
    }
    try {
        SampleData::Write(empty, out, n, baseline, peer);
        // The street is lengthened only after Write has closed the file and only for a positive
        // length, so --unbroken alone changes nothing; any exception from either step prints its
        // message and exits 1.
        if (streetLength > 0)
            SampleData::LengthenFirstStreet(out + QStringLiteral("/Data.mdb"), streetLength, unbroken);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vl_sampledata: %s\n", e.what());
        return 1;
    }
    return 0;
}
