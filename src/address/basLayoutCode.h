#pragma once

#include "platform/print/PrinterBackend.h"

#include <QString>
#include <optional>

// The printer layout code that the set-up wizard writes and the direct printing reads: "L"
// (landscape) or "P" (portrait), the feed position 1 to 9 and, if given, "U" or "D" for the
// feed method, such as "L1U". Read without regard to case. No widgets here.
namespace basLayoutCode
{

struct LayoutCode {
    bool landscape = false;
    int position = 0; // 1 to 9
    QChar feed;       // 'U', 'D' or none
};

// The code a text holds; none when it is no layout code (an empty text too).
std::optional<LayoutCode> Read(const QString &text);
// The code as the wizard writes it: capitals, "L1U".
QString Text(const LayoutCode &code);

// The form of a code, for the messages that name it.
QString FormText();
// What a user is told when a typed text is no layout code.
QString NotACodeText(const QString &typed);
// What a direct run tells when the stored code cannot be read: it names the code and says to
// run Setup Printer.
QString UnreadableText(const QString &stored);

// A stored code that cannot be read, thrown by the step that read it (its name in the
// description, for the error log).
class Unreadable : public print::PrintError
{
public:
    Unreadable(const QString &stored, const QString &step);
    QString code() const { return m_code; }

private:
    QString m_code;
};

// The stored code read by a step: throws Unreadable when it is no layout code.
LayoutCode ReadStored(const QString &stored, const QString &step);

} // namespace basLayoutCode
