/*
 * Checks db::compareReading, a comparison of two UTF-8 byte ranges, through a helper that hands it
 * QStrings as UTF-8. One test sorts a shuffled copy of a reference list and requires the exact
 * reference order back, with every neighbouring pair unequal in both directions. Another checks
 * that case is ignored, that empty text sorts first and that bytes which are not UTF-8 still
 * compare consistently. The last checks that both read-write and read-only db::Connection objects
 * accept READING as an SQL collation.
 */
#include "platform/db/Connection.h"
#include "platform/db/ReadingOrder.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

int compare(const QString &a, const QString &b)
{
    // The byte arrays must live through the call, since constData points into them and the sizes
    // are passed explicitly.
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return db::compareReading(ua.constData(), std::size_t(ua.size()), ub.constData(), std::size_t(ub.size()));
}

// Names in the order a reader expects them.
const QStringList kReadingOrder = {
    QStringLiteral("1st Family"),
    QStringLiteral("abbott"),
    QStringLiteral("Aberg"),
    QStringLiteral("A\u030Aberg"), // the ring as a combining accent
    QStringLiteral("Åberg"),
    QStringLiteral("Ærø"),
    QStringLiteral("Becker"),
    QStringLiteral("Berg"),
    QStringLiteral("Bèrg"), // the accents share their first byte
    QStringLiteral("Bérg"),
    QStringLiteral("Çelik"),
    QStringLiteral("Dvořák"),
    QStringLiteral("Hernández, Björn"),
    QStringLiteral("Hernández, Zoë"),
    QStringLiteral("Łukasz"),
    QStringLiteral("Lund"),
    QStringLiteral("Olsen"),
    QStringLiteral("Ørsted"),
    QStringLiteral("Östberg"),
    QStringLiteral("Ozols"),
    QStringLiteral("Straus"),
    QStringLiteral("Strauss"),
    QStringLiteral("Strauß"),
    QStringLiteral("Yılmaz"),
    QStringLiteral("Zeller"),
    QStringLiteral("Σοφία"),
    QStringLiteral("Иванов"),
};

TEST(ReadingOrder, NamesSortByTheirPlainLettersThenAccentsAndOtherScriptsAfterZ)
{
    QStringList shuffled = kReadingOrder;
    std::reverse(shuffled.begin(), shuffled.end());
    // With 27 names, reversing and rotating by 7 yields Ozols down to 1st Family, then Иванов down
    // to Straus, so nearly every name starts away from its place.
    std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
    // Every neighbouring pair compares unequal, as the loop below checks, so any order other than
    // kReadingOrder means the comparison misplaces a name.
    std::stable_sort(shuffled.begin(), shuffled.end(), [](const QString &a, const QString &b) { return compare(a, b) < 0; });
    EXPECT_EQ(shuffled, kReadingOrder);
    // Both directions are checked so the result is antisymmetric, and the message names the left
    // name of a failing pair.
    for (qsizetype i = 0; i + 1 < kReadingOrder.size(); ++i) {
        EXPECT_LT(compare(kReadingOrder[i], kReadingOrder[i + 1]), 0) << kReadingOrder[i].toStdString();
        EXPECT_GT(compare(kReadingOrder[i + 1], kReadingOrder[i]), 0) << kReadingOrder[i].toStdString();
    }
}

TEST(ReadingOrder, CaseIsIgnoredAndATextEqualsItself)
{
    const struct {
        const char *a, *b;
    } same[] = {{"smith", "Smith"}, {"ÅBERG", "åberg"}, {"STRAUß", "strauß"}, {"", ""}, {"Ωmega", "ωMEGA"}};
    for (const auto &c : same)
        EXPECT_EQ(compare(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), 0) << c.a;
    // An empty string sorts before any non-empty one.
    EXPECT_LT(compare(QString(), QStringLiteral("a")), 0);
    // Bytes that are no UTF-8 still order one way.
    const char bad[] = "\xC3\x28x", good[] = "Ab";
    // The lengths exclude the terminating NUL, so exactly 3 and 2 bytes are compared.
    const int ab = db::compareReading(bad, 3, good, 2), ba = db::compareReading(good, 2, bad, 3);
    EXPECT_NE(ab, 0);
    // Opposite signs in the two directions show that invalid bytes still get a consistent order.
    EXPECT_EQ(ab < 0, ba > 0);
}

TEST(ReadingOrder, EveryConnectionOrdersByIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.db"));
    QFile(path).open(QIODevice::WriteOnly);
    {
        auto writer = db::Connection::open(path);
        // Under the NOCASE declared here, the non-ASCII first bytes would put Åberg and Östberg
        // after Zeller, so the expected order arises only from COLLATE READING in the query.
        writer->execute(QStringLiteral("CREATE TABLE t (name TEXT COLLATE NOCASE)"));
        for (const QString &name : {QStringLiteral("Zeller"), QStringLiteral("Östberg"), QStringLiteral("abbott"),
                                    QStringLiteral("Åberg"), QStringLiteral("Olsen")})
            writer->execute(QStringLiteral("INSERT INTO t (name) VALUES (?)"), {name});
    }
    // The collation must be available on read-only connections too, not just the one that wrote.
    for (bool readOnly : {false, true}) {
        auto c = db::Connection::open(path, readOnly);
        db::Recordset rs = c->openSnapshot(QStringLiteral("SELECT name FROM t ORDER BY name COLLATE READING"));
        QStringList names;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            names << rs.field(0).toString();
        EXPECT_EQ(names, (QStringList{QStringLiteral("abbott"), QStringLiteral("Åberg"), QStringLiteral("Olsen"),
                                      QStringLiteral("Östberg"), QStringLiteral("Zeller")}))
            << "read-only " << readOnly;
    }
}

} // namespace
