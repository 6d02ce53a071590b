#pragma once

#include "platform/db/Value.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

namespace db
{
class Connection;
}

// What the report layouts compute for their rows: the phone format, the first names of a
// household's members on a list, and the logo.
namespace basReports
{

// Only the digits count: 7 give "555-1234", 10 give "(206) 555-1234", any other number of
// digits comes back bare; an empty or missing phone gives "". "Error" when formatting fails.
QString GetPhone(const db::Value &phone);

// Reads the first names of households for one report, on a connection of its own to the data
// file, opened at the first household and released with the reader.
class FirstNamesReader
{
public:
    explicit FirstNamesReader(QString dataFile);
    ~FirstNamesReader();
    // The first names of the household's members on the list, in the order they were
    // entered, joined by ", " (a member without a first name keeps its place as an empty
    // item). "Error" when they cannot be read.
    QString read(const db::Value &householdID, const db::Value &mailListID);

private:
    QString m_dataFile;
    std::shared_ptr<db::Connection> m_connection;
};

// The same for one household, on a connection of its own.
QString FirstNames(const QString &dataFile, const db::Value &householdID, const db::Value &mailListID);

// The logo named by "LogoName" in the settings file's section of the application title
// (default "zedlogo.jpg"), read from the program folder anew each time; a null image when the
// file is missing or no picture.
QImage LogoPicture();

// The data file the reports read: "Data.mdb" in the program folder.
QString DataFile();

} // namespace basReports
