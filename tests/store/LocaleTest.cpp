/*
 * Switches the C and Qt locales to German, where a comma marks decimals. It then checks that
 * saving and reading a system default, forming an SQL literal, reading a number from text and
 * reading a mail list width all still use a point. The earlier C locale is restored at the end,
 * and the test is skipped when the German locale is not installed.
 */
#include "store/basSystemDefaults.h"
#include "store/basUtilities.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

// Numbers meet SQL and texts the same way whatever the user's locale writes.
TEST(Locale, DecimalCommaLocaleChangesNoResult)
{
    const char *old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TempAppFolder app;
        basUtilities::SetSystemDefault(0.35, QStringLiteral("LeftMargin"));
        EXPECT_DOUBLE_EQ(basSystemDefaults::GetSystemDefault(QStringLiteral("LeftMargin")).toDouble(), 0.35);
        EXPECT_EQ(basSystemDefaults::GetSystemDefault(QStringLiteral("LeftMargin")).toString(), QStringLiteral("0.35"));
        EXPECT_EQ(basUtilities::SqlLiteral(db::Value(3.5)), QStringLiteral("3.5"));
        EXPECT_DOUBLE_EQ(basUtilities::NumOrZero(db::Value(QStringLiteral("9.5"))), 9.5);
        EXPECT_DOUBLE_EQ(basSystemDefaults::GetMailListField(QStringLiteral("StandardHeight"), 14).toDouble(), 4.125);
    }
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, saved.c_str());
}
