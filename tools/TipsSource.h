#pragma once

#include <QString>
#include <vector>

// One entry of the tips file's source text.
struct TipEntry {
    QString formName;
    QString fieldName;
    QString title;
    QString description;
};

// Reads the tips source: blocks separated by a line "---"; each block starts with header
// lines "Form: ", "Key: " and optionally "Title: ", then a blank line and the text, whose
// lines are joined with CR LF. Throws std::runtime_error on a malformed block.
std::vector<TipEntry> ReadTipsSource(const QString &path);
