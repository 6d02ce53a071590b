// The override editor typed into and saved by keys and clicks through the X server, with
// address blocks longer than a few lines.
#include "AddressData.h"
#include "address/basMakeAddress.h"
#include "address/frmModifyAddress.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "store/basGlobal.h"
#include "ScreensOnDisplay.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>
#include "support/Patience.h"

namespace
{

using namespace AddressData;

// A fixture that builds one mailing list holding one household with two heads, styled for both
// Outside and Inside blocks, and keeps a message-box collector so any box shown can be reported by
// the test.
class OverrideEditorOnDisplay : public ScreensOnDisplay
{
protected:
    void SetUp() override
    {
        ScreensOnDisplay::SetUp();
        // Stops when the base set-up failed fatally, so no list or household is added on a display
        // that is not ready.
        if (HasFatalFailure())
            return;
        FastWrites();
        list = AddList();
        // A long surname and a long second line: the composed blocks run past 250 characters.
        household = AddHousehold(
            {QStringLiteral("1200 Northwest Cornelius Pass Road, Building Seven, Suite 4100"),
             QStringLiteral(
                 "Care of the Bartholomew-Fitzwilliam Family Estate Management Office, Attn: Reception"),
             QStringLiteral("Hillsboro"),
             QStringLiteral("OR"),
             QStringLiteral("97124"),
             {}});
        const QString surname = QStringLiteral("Vandenberghe-Ashcombe-Featherstonehaugh");
        PutOnList(list, household,
                  {AddMember(household, "Mr.", "Bartholomew", "Bart", surname, "M", Head),
                   AddMember(household, "Dr.", "Maximiliana", "Max",
                             QStringLiteral("Montgomery-Wolstenholme"), "F", Head)});
        ApplyStyle(list, QStringLiteral("Outside"), {.style = 1, .address = true});
        // Both styles use style 1 with the address on; only Inside also sets spell, so the two
        // blocks are composed under different options.
        ApplyStyle(list, QStringLiteral("Inside"), {.style = 1, .address = true, .spell = true});
    }

    // Composes the block for the given type anew through MakeAddress; the modified flag it reports
    // is thrown away here.
    QString composed(const QString &type) const
    {
        bool modified = false;
        return basMakeAddress::MakeAddress(household, list, type, modified, false, false);
    }
    // Reads the stored column for this list and household; the type is spliced into the SQL as a
    // column name, so it must be one such as Outside or Inside.
    QString stored(const QString &type) const
    {
        return basGlobal::DataDb
            ->queryValue(
                QStringLiteral("SELECT ") + type +
                    QStringLiteral(" FROM tblCompiledMailList WHERE MailListID = ? AND HouseholdID = ?"),
                {list, household})
            .toString();
    }

    ui::ScriptedMessages boxes; // a message box would be a fault here
    std::int32_t list = 0;
    std::int32_t household = 0;
};

TEST_F(OverrideEditorOnDisplay, LongBlocksOpenWholeTakeEveryKeyAndSaveWholeBesideAnUntouchedLongBox)
{
    const QString outside = composed(QStringLiteral("Outside"));
    const QString inside = composed(QStringLiteral("Inside"));
    // Guards that the data really yields long blocks; without them the test would pass without
    // ever testing length.
    ASSERT_GT(outside.size(), 250);
    ASSERT_GT(inside.size(), 250);
    ASSERT_TRUE(outside.endsWith(QStringLiteral("Hillsboro, OR 97124")));

    frmModifyAddress form;
    form.Prepare(list, household, QStringLiteral("Outside"));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(patience::active(&form));
    ASSERT_TRUE(display.waitForFocus(&form));
    EXPECT_EQ(form.StoredText(form.txtOutside), outside) << "the box opens with the whole block";
    EXPECT_EQ(form.StoredText(form.txtInside), inside);

    // A click into the first line's first word, then a letter; then to the end and a line.
    QPlainTextEdit *box = form.txtOutside;
    const QTextBlock first = box->document()->firstBlock();
    QTextCursor atTwo(first);
    atTwo.setPosition(first.position() + 2);
    // Clicks one pixel left of the caret rectangle's centre at position 2, so the caret lands
    // between the second and third characters.
    display.click(box->viewport(), box->cursorRect(atTwo).center() - QPoint(1, 0));
    ASSERT_TRUE(display.waitUntilRead(&form));
    ASSERT_EQ(box->textCursor().position(), 2) << "the click put the caret between the letters";
    display.type(QStringLiteral("X"));
    display.key(0xff57, {0xffe3}); // Ctrl+End
    display.type(QStringLiteral("\nUSA"));
    ASSERT_TRUE(display.waitUntilRead(&form));
    // For a block starting "1200 Northwest", this expects "12X00 Northwest…" ending in "\r\nUSA":
    // the typed newline is read back as a CR-LF pair.
    const QString typed = outside.left(2) + QLatin1Char('X') + outside.mid(2) + QStringLiteral("\r\nUSA");
    EXPECT_EQ(form.StoredText(box), typed) << "no key took away text before the caret";

    display.click(form.imgSave[0]);
    ASSERT_TRUE(display.waitUntilRead(&form));
    // Puts the first box's text in the failure message when one appeared.
    EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown[0].text.toStdString());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(stored(QStringLiteral("Outside")), typed);
    // The Inside box was never edited, yet must be stored equal to its freshly composed long text.
    EXPECT_EQ(stored(QStringLiteral("Inside")), inside) << "the untouched box is stored as it opened";
    bool modified = false;
    // Composing Outside after the save returns the typed text and reports it as modified.
    EXPECT_EQ(basMakeAddress::MakeAddress(household, list, QStringLiteral("Outside"), modified, false, false),
              typed);
    EXPECT_TRUE(modified);
}

} // namespace
