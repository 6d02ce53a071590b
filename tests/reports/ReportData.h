#pragma once

#include "AddressData.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QFile>
#include <algorithm>
#include <QString>
#include <QStringList>
#include <cstdint>

// Three households on the list "Wedding" for the report tests, written straight into the data
// file of a temporary program folder with the shipped settings file and logo.
//   abbott (lower case, sorts first): Joe; phone "555 1234".
//   Baker: Tom, a member without a first name, Ann (entry order), and Zed, who is not on the
//     list; phone "206.555.1234"; outside envelope printed; replied, 3 guests; a note.
//   Carter: Ève; phone "1-800-555-0000"; standard envelope printed; street and city.
// Dunn is on the list without members, so no report shows it. A second list "Other" holds
// Carter only.
struct ReportData {
    TempAppFolder app;
    std::int32_t list = 0, other = 0;
    std::int32_t abbott = 0, baker = 0, carter = 0, dunn = 0;
    std::int32_t tom = 0;

    explicit ReportData(bool withLogo = true)
    {
        using namespace AddressData;
        if (withLogo) {
            QFile::copy(StageDir() + QStringLiteral("/AppInfo.ini"), app.file(QStringLiteral("AppInfo.ini")));
            QFile::copy(StageDir() + QStringLiteral("/zedlogo.jpg"), app.file(QStringLiteral("zedlogo.jpg")));
        }
        FastWrites();
        list = AddList(QStringLiteral("Wedding"));
        other = AddList(QStringLiteral("Other"));
        abbott = household(QStringLiteral("abbott"), QStringLiteral("555 1234"), {}, {});
        const std::int32_t joe = member(abbott, QStringLiteral("Joe"));
        PutOnList(list, abbott, {joe});
        baker = household(QStringLiteral("Baker"), QStringLiteral("206.555.1234"), {}, {});
        tom = member(baker, QStringLiteral("Tom"));
        const std::int32_t blank = member(baker, QString());
        const std::int32_t ann = member(baker, QStringLiteral("Ann"));
        member(baker, QStringLiteral("Zed"));
        PutOnList(list, baker, {ann, tom, blank}); // put on in another order than entered
        carter = household(QStringLiteral("Carter"), QStringLiteral("1-800-555-0000"),
                           QStringLiteral("12 Elm St"), QStringLiteral("Seattle"));
        const std::int32_t eve = member(carter, QStringLiteral("\u00c8ve"));
        PutOnList(list, carter, {eve});
        PutOnList(other, carter, {eve});
        dunn = household(QStringLiteral("Dunn"), QStringLiteral("5551234"), {}, {});
        PutOnList(list, dunn, {});

        exec(QStringLiteral("UPDATE tblMailListHouseHold SET OutsideEnvelopePrinted = 1, ysnRSVP = 1, "
                            "RSVPcount = 3, MailListHouseHoldNotes = 'Bring cake' WHERE MailListID = ? AND HouseholdID = ?"),
             {list, baker});
        exec(QStringLiteral("UPDATE tblMailListHouseHold SET StandardEnvelopePrinted = 1 "
                            "WHERE MailListID = ? AND HouseholdID = ?"),
             {list, carter});
        SetHouseholdColumn(carter, QStringLiteral("HomeState"), QStringLiteral("WA"));
        SetHouseholdColumn(carter, QStringLiteral("HomeZip"), QStringLiteral("98101"));
        showList(list);
    }

    static void exec(const QString &sql, const db::Params &params)
    {
        basUtilities::OpenDataDb();
        basGlobal::DataDb->execute(sql, params);
    }
    static void showList(std::int32_t id) { exec(QStringLiteral("UPDATE PrintParam SET MailListID = ? WHERE ParamID = 1"), {id}); }

    static std::int32_t household(const QString &name, const QString &phone, const QString &street, const QString &city)
    {
        const std::int32_t h = AddressData::AddHousehold({street, QString(), city, QString(), QString(), QString()});
        AddressData::SetHouseholdColumn(h, QStringLiteral("HouseHoldName"), name);
        AddressData::SetHouseholdColumn(h, QStringLiteral("HomePhone"), phone);
        return h;
    }
    static std::int32_t member(std::int32_t h, const QString &first)
    {
        return AddressData::AddMember(h, QStringLiteral("Mr."), first.isNull() ? db::Value::null() : db::Value(first),
                                      db::Value::null(), QStringLiteral("Last"), QStringLiteral("M"),
                                      AddressData::Head);
    }
};

// The lines of a page from top to bottom, each with its words from left to right joined by
// blanks; words whose tops lie within 3 points of a line's first word share its line.
inline QStringList PageLines(const PdfPage &page)
{
    std::vector<PdfWord> words = page.words;
    std::stable_sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) { return a.yMin < b.yMin; });
    QStringList lines;
    for (std::size_t i = 0; i < words.size();) {
        std::size_t j = i;
        while (j < words.size() && words[j].yMin - words[i].yMin <= 3)
            ++j;
        std::vector<PdfWord> line(words.begin() + long(i), words.begin() + long(j));
        std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
        QStringList texts;
        for (const PdfWord &w : line)
            texts << w.text;
        lines << texts.join(QLatin1Char(' '));
        i = j;
    }
    return lines;
}
inline QString PageText(const PdfPage &page)
{
    return PageLines(page).join(QLatin1Char('\n'));
}

// The number of pictures in a PDF file, as pdfimages lists them.
inline int PdfImageCount(const QString &file)
{
    const QStringList lines = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::max(0, int(lines.size()) - 2);
}
