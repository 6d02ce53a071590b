/*
 * Tests the address-override editor and the basMakeAddress routines that save and read override
 * texts, using a test database. Each test starts from a household of two Heads and a son on the
 * fixture's list, with four envelope styles applied. It then opens frmModifyAddress, or calls the
 * module routines directly, and drives the widgets with simulated keys and clicks. Results are
 * read back through tblCompiledMailList (stored, rows) and through MakeAddress (composed). Message
 * boxes go through a scripted service, and TearDown checks it after every test.
 */
#include "AddressData.h"

#include "address/basMakeAddress.h"
#include "address/frmModifyAddress.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "store/basGlobal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace AddressData;
using basMakeAddress::MakeAddress;
using db::Value;

namespace
{

// The four envelope types. Their order matches the option buttons and address boxes: index 0 is
// Outside and 3 is Standard, as OptionIndex("Standard") == 3 confirms.
const QStringList kTypes = {"Outside", "Inside", "ThankYou", "Standard"};

class ModifyAddress : public GuestBookTest
{
protected:
    void SetUp() override
    {
        GuestBookTest::SetUp();
        household = AddHousehold({"12 Elm St", "", "Anytown", "OH", "44000", ""});
        // Two Heads make the couple and the Son is a child, so styles that include kids add "&
        // Tom" after the name line.
        PutOnList(list, household,
                  {AddMember(household, "Mr.", "John", "John", "Smith", "M", Head),
                   AddMember(household, "Mrs.", "Mary", "Mary", "Smith", "F", Head),
                   AddMember(household, "Master", "Tom", "Tom", "Smith", "M", Son)});
        // Each type gets different settings so each composes a different text. Style 3 with spell
        // writes the state in full ("Anytown, Ohio 44000"), while Outside's style 1 gives "Mr. and
        // Mrs. John Smith".
        ApplyStyle(list, "Outside", {.style = 1, .address = true});
        ApplyStyle(list, "Inside", {.style = 2, .kids = true, .sameLine = true});
        ApplyStyle(list, "ThankYou", {.style = 3, .kids = true, .address = true});
        ApplyStyle(list, "Standard", {.style = 3, .address = true, .spell = true});
    }

    // Composes the fixture household's address for one type through MakeAddress. The tests use m
    // as the flag for a stored override: it is true after a save and false once the box was saved
    // empty.
    QString composed(const QString &type, bool *modified = nullptr)
    {
        bool m = false;
        QString s = MakeAddress(household, list, type, m, false, false);
        if (modified)
            *modified = m;
        return s;
    }

    // The stored override of a type; an unset value without a row.
    Value stored(const QString &type)
    {
        // The type is pasted into the SQL as a column name, so it must be one of the four column
        // names of tblCompiledMailList.
        return basGlobal::DataDb->queryValue(
            "SELECT " + type + " FROM tblCompiledMailList WHERE MailListID = ? AND HouseholdID = ?",
            {list, household});
    }

    // Counts every row of the table for any list or household, so an expected count covers every
    // household's rows.
    int rows()
    {
        return static_cast<int>(
            basGlobal::DataDb->queryValue("SELECT count(*) FROM tblCompiledMailList").toInt());
    }

    // Appends at the end of the box as key events, so the editor's own input handling runs. Each
    // '\n' is sent as a Return key press rather than as a typed character.
    static void typeInto(QPlainTextEdit *box, const QString &text)
    {
        box->moveCursor(QTextCursor::End);
        for (QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::keyClicks(box, QString(c));
        }
    }

    // Empties the box the way a user would: select all, then Delete.
    static void clearBox(QPlainTextEdit *box)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
    }

    // Each test must leave the scripted message service with no unanswered count; FailedSave
    // queues one OK for the one box it expects.
    void TearDown() override { EXPECT_EQ(boxes.unanswered, 0); }

    ui::ScriptedMessages boxes; // no test ever waits on a real message box
    std::int32_t household = 0;
};

// A stored CRLF override is loaded into its box with plain line breaks, and the other three boxes
// show the composed addresses. Only the box of the type passed to Prepare is visible.
TEST_F(ModifyAddress, OpensWithOverridesAndComposedBlocksAndOneBoxShown)
{
    basGlobal::DataDb->execute(
        "INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Inside) VALUES (?, ?, ?)",
        {list, household, "The Smiths\r\nand Tom"});
    frmModifyAddress form;
    form.Prepare(list, household, "Inside");
    form.show();
    EXPECT_EQ(form.windowTitle(), "Modify Address");
    EXPECT_EQ(form.txtMaillistID->text(), QString::number(list));
    EXPECT_EQ(form.txtHouseholdID->text(), QString::number(household));
    EXPECT_FALSE(form.txtMaillistID->isVisible());
    // The stored "\r\n" is shown as "\n" in the editor.
    EXPECT_EQ(form.txtInside->toPlainText(), "The Smiths\nand Tom");
    EXPECT_EQ(form.txtOutside->toPlainText(), "Mr. and Mrs. John Smith\n12 Elm St\nAnytown, OH 44000");
    EXPECT_EQ(form.txtThankYou->toPlainText(), "John and Mary Smith\n& Tom\n12 Elm St\nAnytown, OH 44000");
    EXPECT_EQ(form.txtStandard->toPlainText(), "John and Mary Smith\n12 Elm St\nAnytown, Ohio 44000");
    // Index 1 is Inside, the type passed to Prepare.
    EXPECT_TRUE(form.optEnvelopeStyle[1]->isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.AddressBox(i)->isVisible(), i == 1) << i;
    EXPECT_EQ(form.lblEnvelopeType->text(), "Enter inside address\nthen press Save.");
    EXPECT_TRUE(form.Label1->text().startsWith("From here you can override the way this address will look"));
    // reject closes the dialog without saving anything.
    form.reject();
}

TEST_F(ModifyAddress, OptionButtonsShowTheirBoxAndCaption)
{
    frmModifyAddress form;
    form.Prepare(list, household, "Outside");
    form.show();
    EXPECT_EQ(form.lblEnvelopeType->text(), "Enter outside address\nthen press Save.");
    const char *captions[] = {
        "Enter outside address\nthen press Save.", "Enter inside address\nthen press Save.",
        "Enter thank you address\nthen press Save.", "Enter standard address\nthen press Save."};
    // The clicks go in the order 2, 3, 1, 0, so each one leaves a different option and the loop
    // ends back on Outside.
    for (int i : {2, 3, 1, 0}) {
        SCOPED_TRACE(i);
        QTest::mouseClick(form.optEnvelopeStyle[static_cast<std::size_t>(i)], Qt::LeftButton);
        EXPECT_TRUE(form.optEnvelopeStyle[static_cast<std::size_t>(i)]->isChecked());
        EXPECT_EQ(form.lblEnvelopeType->text(), captions[i]);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(form.AddressBox(k)->isVisible(), k == i);
    }
    // InstructionCaption gives CRLF line breaks, while the label's text above is checked with
    // "\n".
    EXPECT_EQ(frmModifyAddress::InstructionCaption("ThankYou"),
              "Enter thank you address\r\nthen press Save.");
    EXPECT_EQ(frmModifyAddress::OptionIndex("Standard"), 3);
    // A type outside the four gives -1.
    EXPECT_EQ(frmModifyAddress::OptionIndex("RSVP"), -1);
    form.reject();
}

TEST_F(ModifyAddress, SwitchingKeepsTypedTextsAndSaveStoresAllFour)
{
    // Composed before any override exists, so these are the texts the boxes open with.
    const QString thankYou = composed("ThankYou");
    const QString standard = composed("Standard");
    const QString inside = composed("Inside");
    frmModifyAddress form;
    form.Prepare(list, household, "Outside");
    form.show();
    clearBox(form.txtOutside);
    typeInto(form.txtOutside, "The Smith Family\n12 Elm St\nAnytown, OH 44000");
    QTest::mouseClick(form.optEnvelopeStyle[1], Qt::LeftButton);
    // Appended to the composed Inside text that the box opened with.
    typeInto(form.txtInside, " (please bring Tom)");
    // Switching back to Outside must keep the text typed there before the switch.
    QTest::mouseClick(form.optEnvelopeStyle[0], Qt::LeftButton);
    EXPECT_EQ(form.txtOutside->toPlainText(), "The Smith Family\n12 Elm St\nAnytown, OH 44000");
    // imgSave[0] is Save; imgSave[1] is Close, as the Close test uses it.
    QTest::mouseClick(form.imgSave[0], Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());

    // Each "\n" of the editor is stored as "\r\n".
    EXPECT_EQ(stored("Outside").toString(), "The Smith Family\r\n12 Elm St\r\nAnytown, OH 44000");
    EXPECT_EQ(stored("Inside").toString(), inside + " (please bring Tom)");
    // Boxes that were never touched are saved too, with their composed text, so all four types now
    // carry an override.
    EXPECT_EQ(stored("ThankYou").toString(), thankYou);
    EXPECT_EQ(stored("Standard").toString(), standard);
    // The four texts share one row for the list and household.
    EXPECT_EQ(rows(), 1);
    for (const QString &t : kTypes) {
        bool m = false;
        composed(t, &m);
        EXPECT_TRUE(m) << t.toStdString();
    }
}

TEST_F(ModifyAddress, SaveFreezesEveryTypeAndAnEmptyBoxGivesItBack)
{
    const QString outside = composed("Outside");
    {
        frmModifyAddress form;
        form.Prepare(list, household, "Outside");
        form.show();
        // Saving the unchanged composed text still stores it as an override.
        QTest::mouseClick(form.imgSave[0], Qt::LeftButton);
    }
    // Later changes of the list's settings no longer reach the household.
    ApplyStyle(list, "Outside", {.style = 3});
    bool m = false;
    // The result stays the frozen style-1 text although Outside is now style 3, and m reports the
    // override.
    EXPECT_EQ(composed("Outside", &m), outside);
    EXPECT_TRUE(m);
    {
        frmModifyAddress form;
        form.Prepare(list, household, "Outside");
        form.show();
        // The stored text comes back in editor form, through ToEditorText.
        EXPECT_EQ(form.txtOutside->toPlainText(), frmModifyAddress::ToEditorText(outside));
        clearBox(form.txtOutside);
        QTest::mouseClick(form.imgSave[0], Qt::LeftButton);
    }
    // An empty box removes the override. Outside is composed afresh from style 3 without the
    // address, which gives only "John and Mary Smith", and m is false.
    EXPECT_EQ(composed("Outside", &m), "John and Mary Smith");
    EXPECT_FALSE(m);
    // Clearing Outside leaves the overrides of the other three types in place.
    for (const char *t : {"Inside", "ThankYou", "Standard"}) {
        composed(t, &m);
        EXPECT_TRUE(m);
    }
}

TEST_F(ModifyAddress, CloseAndTheCloseBoxDiscardEdits)
{
    // way 0 presses the Close button; way 1 closes the window. Both must reject the dialog and
    // write nothing.
    for (int way = 0; way < 2; ++way) {
        frmModifyAddress form;
        form.Prepare(list, household, "Standard");
        form.show();
        typeInto(form.txtStandard, "\nextra");
        QTest::keyClick(form.txtStandard, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible()); // Escape throws nothing away
        if (way == 0)
            QTest::mouseClick(form.imgSave[1], Qt::LeftButton);
        else
            form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        // No row is written, so the typed "\nextra" is lost.
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(ModifyAddress, TextsKeepCrLfWhateverTheEditorUses)
{
    // The stored texts hold a lone "\n" and a lone "\r"; accented letters, a no-break space, a tab
    // and trailing blanks; a bare CRLF; and an empty Standard text.
    basGlobal::DataDb->execute(
        "INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside, Inside, ThankYou, Standard) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {list, household, "One\nTwo\rThree", QString::fromUtf8("José\u00a0Núñez\tand family\r\n  "), "\r\n",
         ""});
    frmModifyAddress form;
    form.Prepare(list, household, "Outside");
    form.show();
    // A line break typed with Shift+Return is a line break too.
    form.txtThankYou->moveCursor(QTextCursor::End);
    QTest::keyClick(form.txtThankYou, Qt::Key_Return, Qt::ShiftModifier);
    QTest::mouseClick(form.imgSave[0], Qt::LeftButton);
    // A lone LF and a lone CR are each stored as CRLF.
    EXPECT_EQ(stored("Outside").toString(), "One\r\nTwo\r\nThree");
    // All other characters, the trailing blanks included, survive the trip through the editor
    // unchanged.
    EXPECT_EQ(stored("Inside").toString(), QString::fromUtf8("José\u00a0Núñez\tand family\r\n  "));
    // The loaded CRLF plus the Shift+Return break give two CRLFs.
    EXPECT_EQ(stored("ThankYou").toString(), "\r\n\r\n");
    // The empty Standard text did not count as an override. The box showed the composed address,
    // and Save stored that.
    EXPECT_EQ(stored("Standard").toString(), composed("Standard"));
    EXPECT_FALSE(stored("Standard").toString().contains(QRegularExpression("[^\r]\n")));
}

TEST_F(ModifyAddress, TextsOfAnyLengthAreKeptWholeAndSaved)
{
    frmModifyAddress form;
    form.Prepare(list, household, "Outside");
    form.show();
    clearBox(form.txtOutside);
    // 240 letters and three blank lines are kept with no cut, and typing then continues on the
    // fourth line.
    typeInto(form.txtOutside, QString(240, 'a') + "\n\n\n");
    typeInto(form.txtOutside, "bcdefgh");
    EXPECT_EQ(form.txtOutside->toPlainText(), QString(240, 'a') + "\n\n\nbcdefgh");
    // A paste in the middle keeps all of it and everything that was there.
    clearBox(form.txtOutside);
    typeInto(form.txtOutside, "Head\nTail");
    QTextCursor c = form.txtOutside->textCursor();
    // Position 4 lies between "Head" and "\nTail", so the 3000 characters go in the middle.
    c.setPosition(4);
    form.txtOutside->setTextCursor(c);
    form.txtOutside->insertPlainText(QString(3000, 'x'));
    EXPECT_EQ(form.txtOutside->toPlainText(), "Head" + QString(3000, 'x') + "\nTail");
    // A long text in a box that was never shown saves too.
    form.txtStandard->setPlainText(QString(400, 's'));
    QTest::mouseClick(form.imgSave[0], Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The middle insert is saved whole, with its line break as CRLF.
    EXPECT_EQ(stored("Outside").toString(), "Head" + QString(3000, 'x') + "\r\nTail");
    EXPECT_EQ(stored("Standard").toString(), QString(400, 's'));
}

TEST_F(ModifyAddress, FailedSaveKeepsTheWindowAndTheRow)
{
    // A household that is not on the list cannot have a row.
    std::int32_t stranger = AddHousehold({"1 Main St", "", "Town", "WA", "98000", ""});
    // One OK is queued for the one error box that the failed save must show.
    boxes.answer(ui::Answer::OK);
    frmModifyAddress form;
    form.Prepare(list, stranger, "Outside");
    form.show();
    clearBox(form.txtOutside);
    typeInto(form.txtOutside, "Someone");
    QTest::mouseClick(form.imgSave[0], Qt::LeftButton);
    // After the failure the dialog stays open, and the typed text stays in its box.
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The address could not be saved.");
    EXPECT_EQ(boxes.shown[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(form.txtOutside->toPlainText(), "Someone");
    // Nothing is stored for the household that is not on the list.
    EXPECT_EQ(rows(), 0);
    form.reject();
}

TEST_F(ModifyAddress, SaveWritesTheFirstRowOrAddsOne)
{
    using basMakeAddress::SaveModifiedAddress;
    // The arguments are Outside, Inside, ThankYou, then Standard, followed by the list and
    // household. With no row yet, one is added.
    SaveModifiedAddress("a", "b\r\nc", "", "d", list, household);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored("Inside").toString(), "b\r\nc");
    // An empty text is stored as an empty string, not as an unset value.
    EXPECT_EQ(stored("ThankYou"), Value(""));
    // A second row for the same list and household is added directly, with Outside 'z'.
    basGlobal::DataDb->execute(
        "INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, 'z')",
        {list, household});
    // With two rows for the pair, the save writes the earlier one: the read gives "A" while the
    // row with the highest rowid keeps "z".
    SaveModifiedAddress("A", "B", "C", "D", list, household);
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(list, household, "Outside"), "A");
    EXPECT_EQ(basGlobal::DataDb->queryValue("SELECT Outside FROM tblCompiledMailList ORDER BY rowid DESC")
                  .toString(),
              "z");
    // No length is too long.
    SaveModifiedAddress(QString(100000, 'y'), "B", "C", "D", list, household);
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(list, household, "Outside"), QString(100000, 'y'));
    // Taking the household off the list takes its texts with it.
    basGlobal::DataDb->execute("DELETE FROM tblMailListHouseHold WHERE MailListID = ? AND HouseholdID = ?",
                               {list, household});
    // Both rows for the pair are gone, including the one added directly.
    EXPECT_EQ(rows(), 0);
}

// Finds the editor that the module routine opened. It looks first at the active modal widget, then
// at any visible top-level frmModifyAddress, and returns null when there is none.
frmModifyAddress *openEditor()
{
    if (auto *w = qobject_cast<frmModifyAddress *>(QApplication::activeModalWidget()))
        return w;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmModifyAddress *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

TEST_F(ModifyAddress, ModifyAddressShowsTheEditorModalUntilItCloses)
{
    bool seen = false;
    bool modal = false;
    bool standardShown = false;
    // A zero-delay timer first runs when events are processed. Here that happens in the modal loop
    // of ModifyAddress, while the editor is up, so the lambda can inspect it and press Save.
    QTimer::singleShot(0, [&] {
        frmModifyAddress *form = openEditor();
        seen = form != nullptr;
        if (!form)
            return;
        modal = form->isModal() && QApplication::activeModalWidget() == form;
        standardShown = form->txtStandard->isVisible() && !form->txtOutside->isVisible() &&
                        form->optEnvelopeStyle[3]->isChecked();
        clearBox(form->txtStandard);
        typeInto(form->txtStandard, "By hand");
        QTest::mouseClick(form->imgSave[0], Qt::LeftButton);
        // If Save did not close the editor, rejecting it lets ModifyAddress return instead of
        // waiting.
        if (form->isVisible())
            form->reject();
    });
    // Returns only once the editor has closed.
    basMakeAddress::ModifyAddress(list, household, "Standard");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(standardShown);
    // No editor is left open after the call.
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(stored("Standard").toString(), "By hand");
}

TEST_F(ModifyAddress, UnknownTypeOpensNothing)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (frmModifyAddress *form = openEditor()) {
            seen = true;
            form->reject();
        }
    });
    // RSVP is none of the four types, so no editor opens and no modal loop runs the timer.
    basMakeAddress::ModifyAddress(list, household, "RSVP");
    // The timer runs here instead, and it must find no editor.
    QCoreApplication::processEvents();
    EXPECT_FALSE(seen);
    EXPECT_EQ(rows(), 0);
}

} // namespace
