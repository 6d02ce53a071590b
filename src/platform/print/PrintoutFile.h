#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace print
{

// A new PDF file in the folder, named by the date and time ("2026-12-15 21-04-07-120.pdf",
// with " (2)" and so on when that name is taken), open for writing. No earlier file is ever
// replaced. Throws PrintError when the folder or the file cannot be made.
std::unique_ptr<QFile> OpenNewPrintout(const QString &folder);

} // namespace print
