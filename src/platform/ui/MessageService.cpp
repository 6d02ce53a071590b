#include "platform/ui/MessageService.h"

#include "platform/ui/LongText.h"
#include "platform/ui/WindowKind.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ui
{

namespace
{

// Beside its title a title bar holds the window's icon and its buttons.
constexpr int kTitleBarFurniture = 96;

QRect screenOf(const QWidget &box)
{
    const QScreen *screen = box.screen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The box is at least as wide as its title needs, so the title bar shows it whole, though no
// wider than the screen.
void holdTitle(QDialog &box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const int most = screenOf(box).width();
    const int width =
        std::min(AdvanceUpTo(QFontMetrics(bold), box.windowTitle(), most) + kTitleBarFurniture, most);
    auto *spacer = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else if (auto *column = qobject_cast<QBoxLayout *>(box.layout()))
        column->addSpacerItem(spacer);
    else
        delete spacer;
}

// The answers and the box's buttons that give them, both ways.
constexpr std::pair<Answer, QMessageBox::StandardButton> kButtons[] = {
    {Answer::OK, QMessageBox::Ok},         {Answer::Cancel, QMessageBox::Cancel}, {Answer::Abort, QMessageBox::Abort},
    {Answer::Retry, QMessageBox::Retry},   {Answer::Ignore, QMessageBox::Ignore}, {Answer::Yes, QMessageBox::Yes},
    {Answer::No, QMessageBox::No}};

QMessageBox::StandardButton standardButton(Answer a)
{
    for (const auto &[answer, button] : kButtons)
        if (answer == a)
            return button;
    return QMessageBox::NoButton;
}

// A message as a box that keeps to the screen shows it. The box wraps its lines between words
// at about half the screen's width (500 pixels at most): a word wider than that is cut with
// "…" at its end, and a line that would wrap into more than eight lines, or run past the
// screen's foot, is cut in its middle, so it keeps its start and its end (the name a question
// is about, and the question); the short ones stay whole. Of more lines than the screen holds
// the first and the last show.
QString FitToScreen(const QString &text, const QFont &font, const QRect &screen)
{
    const QFontMetrics fm(font);
    // The icon, margins, title bar and buttons aside; wrapping leaves room at the lines' ends.
    const int wrap = std::max(100, std::min(screen.width() / 2, 500) - 90);
    const int room = std::max(3, (screen.height() - 160) / std::max(1, fm.lineSpacing()));
    constexpr double kWaste = 1.25;
    constexpr int kMostLines = 8;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QString cut;
        for (qsizetype i = 0; i < line.size();) {
            qsizetype end = i;
            while (end < line.size() && !line[end].isSpace())
                ++end;
            const QString word = line.mid(i, end - i);
            cut += AdvanceUpTo(fm, word, wrap) > wrap ? ElidedRight(fm, word, wrap) : word;
            for (i = end; i < line.size() && line[i].isSpace(); ++i)
                cut += line[i];
        }
        line = cut;
    }
    std::vector<int> tall;
    for (const QString &line : lines)
        tall.push_back(std::max(1, int(std::ceil(AdvanceUpTo(fm, line, room * wrap) * kWaste / wrap))));
    // More lines than the screen holds: the first and the last of them, "…" between.
    const auto cost = [&](qsizetype i) { return std::min(tall[std::size_t(i)], kMostLines); };
    int total = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        total += cost(i);
    if (total > room) {
        const qsizetype n = lines.size();
        const int budget = room - 1;
        qsizetype head = 0, tail = 0;
        int used = 0;
        while (head < n && used + cost(head) <= budget / 2)
            used += cost(head++);
        head = std::max<qsizetype>(head, 1);
        while (head + tail < n && used + cost(n - 1 - tail) <= budget)
            used += cost(n - 1 - tail++);
        if (head + tail < n) {
            tail = std::max<qsizetype>(tail, 1);
            QStringList kept = lines.mid(0, head);
            std::vector<int> keptTall(tall.begin(), tall.begin() + head);
            kept << QString(QChar(0x2026));
            keptTall.push_back(1);
            kept += lines.mid(n - tail);
            keptTall.insert(keptTall.end(), tall.end() - tail, tall.end());
            lines = kept;
            tall = keptTall;
        }
    }
    // The most lines any one may keep so that all of them fit, and no more than a few: a box
    // is read at a glance.
    const auto sum = [&](int most) {
        int n = 0;
        for (const int t : tall)
            n += std::min(t, most);
        return n;
    };
    int share = std::min(room, kMostLines);
    while (share > 1 && sum(share) > room)
        --share;
    for (std::size_t i = 0; i < tall.size(); ++i)
        if (tall[i] > share)
            lines[qsizetype(i)] = ElidedMiddle(fm, lines[qsizetype(i)], int(share * wrap / kWaste));
    return lines.join(QLatin1Char('\n'));
}

// A prompt's lines no wider than the screen: an input box does not wrap them.
QString FitPrompt(const QString &prompt, const QFont &font, const QRect &screen)
{
    const QFontMetrics fm(font);
    QStringList lines = prompt.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = ElidedRight(fm, line, std::max(100, screen.width() - 60));
    return lines.join(QLatin1Char('\n'));
}

class DialogMessages : public MessageService
{
public:
    Answer message(const MessageRequest &r) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
        if (r.staysOnTop)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.setText(FitToScreen(QString(r.text).replace(QLatin1String("\r\n"), QLatin1String("\n")), box.font(),
                                screenOf(box)));
        switch (r.icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        }
        QMessageBox::StandardButtons buttons;
        switch (r.buttons) {
        case Buttons::OK:
            buttons = QMessageBox::Ok;
            break;
        case Buttons::OKCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case Buttons::AbortRetryIgnore:
            buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            break;
        case Buttons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case Buttons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::RetryCancel:
            buttons = QMessageBox::Retry | QMessageBox::Cancel;
            break;
        }
        box.setStandardButtons(buttons);
        // Return presses the box's default, never a button the toolkit picks by role.
        if (QAbstractButton *chosen = box.button(standardButton(DefaultAnswer(r))))
            box.setDefaultButton(qobject_cast<QPushButton *>(chosen));
        holdTitle(box);
        const int pressed = box.exec();
        for (const auto &[answer, button] : kButtons)
            if (button == pressed && answer != Answer::Cancel)
                return answer;
        // Cancel, or the box closed without a button.
        return r.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }

    QString input(const InputRequest &r) override
    {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(r.title);
        box.setLabelText(FitPrompt(r.prompt, box.font(), screenOf(box)));
        box.setTextValue(r.defaultText);
        // An input box has one size, as a message box has: nothing to resize or maximise.
        box.sizeHint(); // lays the box out
        holdTitle(box);
        if (QLayout *layout = box.layout())
            layout->setSizeConstraint(QLayout::SetFixedSize);
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
    }
};
} // namespace

void UseDialogBoxes()
{
    static DialogMessages dialogs;
    setDefaultMessages(&dialogs);
    InstallWindowKinds();
}

} // namespace ui
