// The print screen's three font pictures opened by a hand on the display: the system's font
// dialog and its colour dialog answered by clicks through the X server, the data file read
// back after. A style chosen alone stores that style and keeps everything else as stored,
// though this machine shows another face for the stored one.
#include "PrintScreenOnDisplay.h"

#include "printscreen/ReplyCardsTab.h"
#include "printscreen/ReturnAddressTab.h"
#include "printscreen/StyleTab.h"
#include "support/RealInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QListView>
#include <QPushButton>
#include <QTimer>

namespace
{

class FontChoiceOnDisplay : public PrintScreenOnDisplay
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.ready()) << "no X display with the test extension";
        setUpList(3);
    }

    // The row of a list of the dialog that reads the text, and that list; null when none does.
    static QListView *listWith(QWidget *dialog, const QString &text, QModelIndex &row)
    {
        for (QListView *v : dialog->findChildren<QListView *>()) {
            const QModelIndexList found =
                v->model()->match(v->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchFixedString);
            if (!found.isEmpty()) {
                row = found.first();
                return v;
            }
        }
        return nullptr;
    }
    static QPushButton *okOf(QWidget *dialog)
    {
        auto *box = dialog->findChild<QDialogButtonBox *>();
        return box ? box->button(QDialogButtonBox::Ok) : nullptr;
    }

    // Clicks the picture; in the font dialog it opens, the style is clicked and then OK, and
    // in the colour dialog after it OK. What the hand saw on the way, for the checks.
    struct Seen {
        QString shownFamily; // the face the font dialog showed for the stored one
        bool styleChosen = false;
        bool colourAnswered = false;
    };
    Seen chooseStyle(PrintEnvelopes *f, QWidget *picture, const QString &style)
    {
        Seen seen;
        QTimer hand;
        hand.setInterval(20);
        const QDeadlineTimer deadline(30000);
        QObject::connect(&hand, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (deadline.hasExpired()) {
                // A dialog the script cannot answer fails the test rather than hold it.
                if (auto *d = qobject_cast<QDialog *>(modal))
                    d->reject();
                return;
            }
            if (!modal || !modal->isActiveWindow())
                return;
            hand.stop();
            if (auto *fonts = qobject_cast<QFontDialog *>(modal); fonts && !seen.styleChosen) {
                seen.shownFamily = fonts->currentFont().family();
                QModelIndex row;
                if (QListView *styles = listWith(fonts, style, row)) {
                    styles->scrollTo(row);
                    display.click(styles->viewport(), styles->visualRect(row).center());
                    display.waitUntilRead(fonts);
                    seen.styleChosen = styles->currentIndex() == row;
                }
                if (QPushButton *ok = okOf(fonts))
                    display.click(ok);
            } else if (auto *colours = qobject_cast<QColorDialog *>(modal); colours && !seen.colourAnswered) {
                seen.colourAnswered = true;
                if (QPushButton *ok = okOf(colours))
                    display.click(ok);
            }
            hand.start();
        });
        hand.start();
        EXPECT_TRUE(display.waitUntilOnTop(picture));
        display.click(picture);
        EXPECT_TRUE(display.waitUntilRead(f));
        // The dialogs were answered inside the click; the last answer's click is read too.
        const QDeadlineTimer closed(10000);
        while (QApplication::activeModalWidget() && !closed.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return seen;
    }

    static std::string stored(const QString &columns)
    {
        db::Recordset rs = basGlobal::DataDb->openSnapshot(
            QStringLiteral("SELECT %1 FROM tblMailList WHERE MailListName = 'AAA Guests'").arg(columns));
        QStringList values;
        if (basUtilities::HasRecords(rs))
            for (const QString &c : columns.split(QStringLiteral(", ")))
                values << rs.field(c).toString();
        return values.join(QStringLiteral(" | ")).toStdString();
    }

    realinput::Display display;
};

// A font picture of the print screen, the style clicked in its dialog, and what the list's row
// holds after: name, size, bold, italic, colour.
struct FontPicture {
    const char *font;
    int tab;
    QWidget *(*picture)(PrintEnvelopes *);
    const char *style;
    const char *columns;
    const char *after;
};

class FontPictureOnDisplay : public FontChoiceOnDisplay, public ::testing::WithParamInterface<FontPicture>
{
};

// One program run for each picture (ctest runs them apart), so no input of one is left to the next.
TEST_P(FontPictureOnDisplay, AStyleChosenAloneKeepsTheStoredFaceSizeAndColour)
{
    // Sizes and colours the dialogs cannot show exactly: a size between their steps, a colour
    // of the system's scheme (its high byte set).
    basGlobal::DataDb->execute(QStringLiteral("UPDATE tblMailList SET AddressFontColor = '8388608', "
                                              "ReturnAddressFontSize = 10.5, RSVPcolor = '2147483656' "
                                              "WHERE MailListName = 'AAA Guests'"));
    const FontPicture &c = GetParam();
    auto *f = static_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
    ASSERT_TRUE(display.waitForFocus(f));
    QTabBar *bar = f->tabPrint->tabBar();
    display.click(bar, bar->tabRect(c.tab).center());
    ASSERT_TRUE(display.waitUntilRead(f));
    ASSERT_EQ(f->tabPrint->currentIndex(), c.tab);
    const Seen seen = chooseStyle(f, c.picture(f), QString::fromLatin1(c.style));
    EXPECT_TRUE(seen.styleChosen) << "the style was clicked in the dialog";
    EXPECT_TRUE(seen.colourAnswered) << "the colour dialog came after it";
    EXPECT_NE(seen.shownFamily, QStringLiteral("Times New Roman")) << "this machine shows another face for it";
    EXPECT_EQ(stored(QString::fromLatin1(c.columns)), c.after);
    EXPECT_TRUE(msgs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FontPictureOnDisplay,
    ::testing::Values(
        FontPicture{"Address", 0, [](PrintEnvelopes *f) -> QWidget * { return f->style->imgMove[4]; }, "Bold",
                    "AddressFontName, AddressFontSize, AddressFontBold, AddressFontItalic, AddressFontColor",
                    "Times New Roman | 14 | True | False | 8388608"},
        FontPicture{"ReturnAddress", 4,
                    [](PrintEnvelopes *f) -> QWidget * { return f->returnAddress->imgReturnAddress[0]; }, "Italic",
                    "ReturnAddressFontName, ReturnAddressFontSize, ReturnAddressFontBold, "
                    "ReturnAddressFontItalic, ReturnAddressColor",
                    "Times New Roman | 10.5 | False | True | 0"},
        FontPicture{"ReplyCard", 3, [](PrintEnvelopes *f) -> QWidget * { return f->replyCards->imgPrintRSVPs[0]; },
                    "Bold Italic", "RSVPFontName, RSVPFontSize, RSVPFontBold, RSVPFontItalic, RSVPcolor",
                    "Times New Roman | 12 | True | True | 2147483656"}),
    [](const ::testing::TestParamInfo<FontPicture> &info) { return std::string(info.param.font); });

} // namespace
