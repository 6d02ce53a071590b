#pragma once

#include "platform/db/Value.h"
#include "support/TestSupport.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// Builds households, members and lists in the data file of a temporary program folder.
namespace AddressData
{

enum Relationship { Other = 1, Son = 3, Daughter = 4, Head = 5 };

struct Street {
    QString street;
    QString line2;
    QString city;
    QString state;
    QString zip;
    QString international;
};

// A list's style settings for one envelope type.
struct Style {
    int style = 3;
    bool kids = false;
    bool sameLine = false;
    bool address = false;
    bool spell = false;
    bool guest = false;
    bool omit = false;
    bool nick = false;
};

std::int32_t AddList(const QString &name = QStringLiteral("Wedding"));
std::int32_t AddHousehold(const Street &street);
std::int32_t PrefixID(const QString &prefix);
std::int32_t AddPrefix(const QString &prefix, int sort, const QString &type);
// A member; a null prefix text gives a member without a prefix row.
std::int32_t AddMember(std::int32_t household, const db::Value &prefix, const db::Value &first,
                       const db::Value &nick, const db::Value &last, const db::Value &sex, int relationship);
// Puts the household and the given members on the list.
void PutOnList(std::int32_t list, std::int32_t household, std::initializer_list<std::int32_t> members);
// Test files need not survive a power cut: writes skip the disk flush.
void FastWrites();
void ApplyStyle(std::int32_t list, const QString &type, const Style &style);
void SetListColumn(std::int32_t list, const QString &column, const db::Value &value);
void SetHouseholdColumn(std::int32_t household, const QString &column, const db::Value &value);
void SetMemberColumn(std::int32_t member, const QString &column, const db::Value &value);

// Lines joined by CR LF ("a|b" gives "a\r\nb").
QString Lines(const QString &barSeparated);

// The base of the composition tests: a guest book of its own for every case, written without
// waiting for the disk, with one list "Wedding".
class GuestBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempAppFolder>();
        FastWrites();
        list = AddList();
    }

    std::unique_ptr<TempAppFolder> folder;
    std::int32_t list = 0;
};

} // namespace AddressData

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    QString shown = s;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    shown.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    *os << '"' << shown.toStdString() << '"';
}
