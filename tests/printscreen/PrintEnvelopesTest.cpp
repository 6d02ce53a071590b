/*
 * Exercises the print-envelopes screen as a whole: loading and choosing lists and envelope types,
 * saving each type's settings to tblMailList, validating size and count boxes, the address preview
 * and its move buttons, the font dialogs, leaving and coming back, and the print list with its
 * filters, selection and printing. Every test opens the screen through the fixture and reads
 * results back from both widgets and the database through helpers such as list and systemDefault.
 * The font dialog and message boxes are recorded by the fixture's fonts and msgs, so a test sets
 * an answer before clicking and then checks what was shown. Printing tests send jobs to a
 * print::RecordingBackend so pages and finished jobs can be counted.
 */
#include "PrintScreenFixture.h"

using namespace printscreentest;

namespace
{

TEST_F(PrintScreen, LoadChoosesTheFirstListByNameOnTheFirstTab)
{
    // The flag is set to Changed before opening so the test can check that the load resets it to
    // OK.
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    PrintEnvelopes *f = open();
    // The four lists come sorted by name, and the first, Alpha, becomes current on the first tab
    // with the Outside type.
    ASSERT_EQ(f->cboMaillists->count(), 4);
    EXPECT_EQ(f->cboMaillists->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(f->cboMaillists->itemText(3), QStringLiteral("Sample List"));
    EXPECT_EQ(f->txtMailListID->text(), QString::number(alpha));
    EXPECT_EQ(basGlobal::CurrentMailListID, alpha);
    EXPECT_EQ(basGlobal::CurrentEnvelopeType, QStringLiteral("Outside"));
    EXPECT_EQ(f->windowTitle(), basGlobal::AppTitle + QStringLiteral(" - Print Envelopes"));
    EXPECT_EQ(basGlobal::ListsChangedFlag, QStringLiteral("OK"));
    EXPECT_EQ(f->tabPrint->currentIndex(), 0);
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("1 of 3"));
    EXPECT_EQ(f->cbo[es::AddressStyle]->Text(), QStringLiteral("Formal"));
    EXPECT_EQ(f->cbo[es::ReturnAddress]->Text(), QStringLiteral("Return on Front"));
    EXPECT_EQ(f->style->txtWidth->text(), QStringLiteral("8.75"));
    EXPECT_EQ(f->style->txtHeight->text(), QStringLiteral("5.75"));
    EXPECT_EQ(f->replyCards->txtRSVPWidth->text(), QStringLiteral("5.125"));
    // All three max-envelopes boxes show the stored MaxEnvelopes default.
    EXPECT_EQ(f->printList->txtMaxEnvelopes->text(), systemDefault(QStringLiteral("MaxEnvelopes")).toString());
    EXPECT_EQ(f->returnAddress->txtMaxEnvelopes2->text(), f->printList->txtMaxEnvelopes->text());
    EXPECT_EQ(f->replyCards->txtRSVPsPrinted->text(), QStringLiteral("0"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, ChoosingListsAndTypesShowsEachOnesOwnSettings)
{
    // Alpha's guest flag is true and Beta's is NULL, so choosing Beta shows whether a missing
    // value falls back to the previous list's row.
    SetListColumn(alpha, QStringLiteral("ysnOutsideIncludeGuest"), true);
    SetListColumn(beta, QStringLiteral("ysnOutsideIncludeGuest"), Value::null());
    SetListColumn(beta, QStringLiteral("OutsideWidth"), 9.5);
    SetListColumn(beta, QStringLiteral("InsideAddressStyle"), 3);
    PrintEnvelopes *f = open();
    EXPECT_EQ(f->cbo[es::Guests]->Text(), QStringLiteral("Invite a Guest"));

    chooseList(f, QStringLiteral("Beta"));
    EXPECT_EQ(f->txtMailListID->text(), QString::number(beta));
    EXPECT_EQ(f->cbo[es::Guests]->ListIndex(), -1) << "a missing value shows no row, not Alpha's";
    EXPECT_EQ(f->style->txtWidth->text(), QStringLiteral("9.5"));
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("1 of 1"));

    struct TypeCase {
        int option;
        const char *type;
        const char *width;
        const char *style;
    };
    // Each row gives the option index, the type name, and the width and address style expected on
    // Beta; the list must stay Beta whatever the type.
    const TypeCase types[] = {{1, "Inside", "8.5", "Informal"},
                              {2, "ThankYou", "5.75", "Informal"},
                              {3, "Standard", "9.5", "Informal"},
                              {0, "Outside", "9.5", "Formal"}};
    for (const TypeCase &t : types) {
        SCOPED_TRACE(t.type);
        QTest::mouseClick(f->OptEnvelopeType[t.option], Qt::LeftButton);
        EXPECT_EQ(f->GetEnvelopeType(), QString::fromLatin1(t.type));
        EXPECT_EQ(basGlobal::CurrentEnvelopeType, QString::fromLatin1(t.type));
        EXPECT_EQ(f->style->txtWidth->text(), QString::fromLatin1(t.width));
        EXPECT_EQ(f->cbo[es::AddressStyle]->Text(), QString::fromLatin1(t.style));
        EXPECT_EQ(f->txtMailListID->text(), QString::number(beta));
    }
    EXPECT_EQ(f->OptEnvelopeType[2]->text(), QStringLiteral("Thank You"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, ChoosingARowSavesTheWholeTypeAndReloads)
{
    PrintEnvelopes *f = open();
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton); // Inside
    f->style->txtWidth->setText(QStringLiteral("7.25"));                  // shown, not yet left
    // Choosing a drop-down row saves the whole Inside type, so the width shown but never left is
    // stored too, along with both children flags for On Same Line.
    choose(f->cbo[es::Children], 2);
    EXPECT_TRUE(list(QStringLiteral("ysnInsideIncludeKids"), alpha).toBool());
    EXPECT_TRUE(list(QStringLiteral("ysnInsideKidsOnSameLine"), alpha).toBool());
    EXPECT_DOUBLE_EQ(list(QStringLiteral("InsideWidth"), alpha).toDouble(), 7.25);
    EXPECT_EQ(f->cbo[es::Children]->Text(), QStringLiteral("On Same Line"));
    // The caption form doubles the ampersand in " & Tim", while the preview label's own text keeps
    // it single.
    EXPECT_TRUE(f->style->displayCaption().contains(QStringLiteral(" && Tim"))) << f->style->displayCaption().toStdString();
    EXPECT_TRUE(f->style->lblDisplayFont->text().contains(QStringLiteral(" & Tim")));
    EXPECT_FALSE(f->style->lblDisplayFont->text().contains(QStringLiteral("&&")));

    // Return on the front also left-justifies the return address, in the same update.
    showTab(f, 4);
    // Index 0 of the justification drop-down sets ysnInsideCenterJustifiedReturn and centres the
    // return-address box.
    choose(f->cbo[es::JustifiedReturn], 0);
    EXPECT_TRUE(list(QStringLiteral("ysnInsideCenterJustifiedReturn"), alpha).toBool());
    EXPECT_EQ(f->returnAddress->txtSetReturnAddress->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    showTab(f, 0);
    // Index 0 of the return-address drop-down puts the return on the front and clears the centre
    // flag in the same save.
    choose(f->cbo[es::ReturnAddress], 0);
    EXPECT_TRUE(list(QStringLiteral("ysnInsideIncludeReturnAddress"), alpha).toBool());
    EXPECT_FALSE(list(QStringLiteral("ysnInsideCenterJustifiedReturn"), alpha).toBool());
    EXPECT_EQ(f->cbo[es::JustifiedReturn]->Text(), QStringLiteral("Left Justify"));
    // Not on the front leaves the justification as it is.
    showTab(f, 4);
    // The justification is centred again before the return address is moved off the front.
    choose(f->cbo[es::JustifiedReturn], 0);
    showTab(f, 0);
    choose(f->cbo[es::ReturnAddress], 1);
    EXPECT_TRUE(list(QStringLiteral("ysnInsideCenterJustifiedReturn"), alpha).toBool());

    // Leaving a list without a chosen row saves its default row.
    SetListColumn(alpha, QStringLiteral("InsideAddressStyle"), 0);
    // A stored style of 0 matches no row, so after this reload the drop-down shows index -1;
    // tabbing out then saves row 1, Formal.
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    ASSERT_EQ(f->cbo[es::AddressStyle]->ListIndex(), -1);
    f->cbo[es::AddressStyle]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(list(QStringLiteral("InsideAddressStyle"), alpha).toInt(), 1);
    EXPECT_EQ(f->cbo[es::AddressStyle]->Text(), QStringLiteral("Formal"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, SizeBoxesSaveWhenLeftAndASizeThatIsNoNumberIsRefusedAloud)
{
    PrintEnvelopes *f = open();
    // Told, nothing of the save stored (not the children either), the stored size shown again.
    f->cbo[es::Children]->setListIndex(2);
    // The children row is set beforehand without a save, so each refused size must also keep it
    // from being stored. Each entry gives the box, the text typed, the exact message and the
    // stored value shown again.
    struct Wrong {
        QLineEdit *box;
        const char *typed;
        const char *message;
        const char *shown;
    };
    const Wrong wrong[] = {
        {f->style->txtWidth, "9,5",
         "\"9,5\" is not a number. Type the envelope width in inches with a decimal point, as in 9.5.", "8.75"},
        {f->style->txtHeight, "abc",
         "\"abc\" is not a number. Type the envelope height in inches with a decimal point, as in 9.5.", "5.75"},
        {f->style->txtWidth, "",
         "An empty envelope width is not a number. Type it in inches with a decimal point, as in 9.5.", "8.75"},
    };
    for (const Wrong &w : wrong) {
        SCOPED_TRACE(w.typed);
        msgs->shown.clear();
        typeAndLeave(w.box, QString::fromLatin1(w.typed));
        ASSERT_EQ(msgs->shown.size(), 1u);
        EXPECT_EQ(msgs->shown[0].text, QString::fromLatin1(w.message));
        EXPECT_EQ(msgs->shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(w.box->text(), QString::fromLatin1(w.shown));
        EXPECT_DOUBLE_EQ(list(QStringLiteral("OutsideWidth"), alpha).toDouble(), 8.75);
        EXPECT_DOUBLE_EQ(list(QStringLiteral("OutsideHeight"), alpha).toDouble(), 5.75);
        EXPECT_FALSE(list(QStringLiteral("ysnOutsideIncludeKids"), alpha).toBool());
        EXPECT_EQ(f->cbo[es::Children]->Text(), QStringLiteral("None"));
    }
    // Each of the three refusals is logged once under SaveMailListInfo.
    EXPECT_EQ(errors(QStringLiteral("SaveMailListInfo")), 3);

    msgs->shown.clear();
    typeAndLeave(f->style->txtWidth, QStringLiteral("9"));
    EXPECT_DOUBLE_EQ(list(QStringLiteral("OutsideWidth"), alpha).toDouble(), 9);
    EXPECT_TRUE(msgs->shown.empty());

    showTab(f, 3);
    struct Case {
        const char *typed, *shown;
    };
    // Each typed reply-card width and the text the box shows after leaving it; "007" shows as 7.
    const Case widths[] = {{"12", "9.25"}, {"0.5", "9.25"}, {"", "9.25"}, {"11", "11"}, {"007", "7"}};
    for (const Case &c : widths) {
        SCOPED_TRACE(c.typed);
        typeAndLeave(f->replyCards->txtRSVPWidth, QString::fromLatin1(c.typed));
        EXPECT_EQ(f->replyCards->txtRSVPWidth->text(), QString::fromLatin1(c.shown));
    }
    // 8.6 is not kept: the box shows 4 and 4 is stored as RSVPHeight.
    typeAndLeave(f->replyCards->txtRSVPHeight, QStringLiteral("8.6"));
    EXPECT_EQ(f->replyCards->txtRSVPHeight->text(), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(list(QStringLiteral("RSVPHeight"), alpha).toDouble(), 4);
}

TEST_F(PrintScreen, MaxEnvelopesBoxesShareOneCount)
{
    PrintEnvelopes *f = open();
    struct Case {
        int box;
        const char *typed;
        const char *count;
    };
    // Box index, typed text and the count all three boxes must then show: text that is no number
    // gives 1, 3.5 gives 4 but 2.5 gives 2, so halves go to the even neighbour; -5 gives 1 and
    // 99999 is held to 32767.
    const Case cases[] = {{0, "abc", "1"}, {1, "25", "25"}, {2, "3.5", "4"},  {0, "2.5", "2"},
                          {1, "-5", "1"},  {2, "7", "7"},   {0, "99999", "32767"}};
    QLineEdit *boxes[] = {f->printList->txtMaxEnvelopes, f->replyCards->txtMaxEnvelopes1, f->returnAddress->txtMaxEnvelopes2};
    const int tabs[] = {1, 3, 4};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        showTab(f, tabs[c.box]);
        typeAndLeave(boxes[c.box], QString::fromLatin1(c.typed));
        for (QLineEdit *b : boxes)
            EXPECT_EQ(b->text(), QString::fromLatin1(c.count));
        EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toString(), QString::fromLatin1(c.count));
    }
    // Leaving a box equal to the other two writes nothing.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET MaxEnvelopes = 55"));
    // 55 is written straight to the table; typing 32767, which equals the other two boxes, must
    // leave 55 stored.
    showTab(f, 1);
    typeAndLeave(f->printList->txtMaxEnvelopes, QStringLiteral("32767"));
    EXPECT_EQ(systemDefault(QStringLiteral("MaxEnvelopes")).toInt(), 55);
}

TEST_F(PrintScreen, AwkwardTextsAreStoredExactlyAndChangeNoStatement)
{
    // Quotes, a text shaped like an SQL statement, a comma, leading zeros, CR-LF and accented
    // letters; the second also becomes a list name.
    const QString texts[] = {QStringLiteral("He said \"hi\" and 'bye'"), QStringLiteral("'); DROP TABLE tblMailList;--"),
                             QStringLiteral("1,000"), QStringLiteral("007"), QStringLiteral("Line one\r\nLine two"),
                             QString::fromUtf8("Zoë Ångström, Bogotá")};
    AddList(texts[1]);
    PrintEnvelopes *f = open();
    EXPECT_GE(f->cboMaillists->findText(texts[1]), 0);
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        showTab(f, 4);
        typeAndLeave(f->returnAddress->txtSetReturnAddress, t);
        EXPECT_EQ(systemDefault(QStringLiteral("ReturnAddress")).toString().toUtf8(), t.toUtf8());
        showTab(f, 3);
        typeAndLeave(f->replyCards->txtRSVPAddress, t);
        EXPECT_EQ(systemDefault(QStringLiteral("RSVPAddress")).toString().toUtf8(), t.toUtf8());
        showTab(f, 0);
        // The height box gets the same texts; only "007" reads as a number, so 7 is the last
        // height stored.
        typeAndLeave(f->style->txtHeight, t);
        // Choosing Alpha reloads the screen; the return-address box must then show the text with
        // CR-LF turned into LF.
        chooseList(f, QStringLiteral("Alpha"));
        EXPECT_EQ(f->returnAddress->txtSetReturnAddress->toPlainText(), QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    EXPECT_DOUBLE_EQ(list(QStringLiteral("OutsideHeight"), alpha).toDouble(), 7) << "\"007\" is the number 7";
    EXPECT_TRUE(basGlobal::DataDb->tableExists(QStringLiteral("tblMailList")));
    // The four fixture lists plus the one added here remain, so no stored text changed a
    // statement.
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblMailList")).toInt(), 5);
}

TEST_F(PrintScreen, ALongAddressStaysAsTheUserLeftItWhenTheScreenReloads)
{
    // A return address with a hundred thousand letters and no blank among them.
    const QString stored = QStringLiteral("The Bakers\r\n") + QString(100000, QLatin1Char('x')) +
                           QStringLiteral("\r\n1 Main St");
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET ReturnAddress = ? WHERE DefaultID = 1"),
                               {stored});
    PrintEnvelopes *f = open();
    showTab(f, 4);
    QTextEdit *box = f->returnAddress->txtSetReturnAddress;
    EXPECT_EQ(box->toPlainText(), QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A horizontal scroll maximum of 0 means the unbroken line wraps inside the box.
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << "its lines wrap inside the box";

    // The caret at the end, the box scrolled there; another envelope type reloads the screen.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    const int caret = box->textCursor().position();
    const int scrolled = box->verticalScrollBar()->value();
    ASSERT_EQ(caret, box->toPlainText().size());
    ASSERT_GT(scrolled, 0);
    // Switching to Inside reloads the screen; the caret, the scroll position and the stored CR-LF
    // text must all survive.
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    ASSERT_EQ(f->GetEnvelopeType(), QStringLiteral("Inside"));
    EXPECT_EQ(box->textCursor().position(), caret);
    EXPECT_EQ(box->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(systemDefault(QStringLiteral("ReturnAddress")).toString(), stored);
    EXPECT_EQ(errors(), 0);
}

TEST_F(PrintScreen, ComingBackAfterTheListsChangedReloadsOnce)
{
    auto &sm = ui::ScreenManager::instance();
    PrintEnvelopes *f = open();
    // The Standard type, Beta and tab 4 are the state left behind when the menu is shown and the
    // screen hidden.
    QTest::mouseClick(f->OptEnvelopeType[3], Qt::LeftButton);
    chooseList(f, QStringLiteral("Beta"));
    showTab(f, 4);
    ui::Form *menu = sm.show(QStringLiteral("Menu"));
    f->hide();

    // Nothing changed: the screen comes back as it was left.
    basNavigation::NavigateTo(menu, 2);
    // NavigateTo(menu, 2) brings this screen back, as the later isVisible check shows.
    EXPECT_EQ(f->txtMailListID->text(), QString::number(beta));
    EXPECT_EQ(f->tabPrint->currentIndex(), 4);

    f->hide();
    // A new list that sorts first, with the flag set, forces one reload: the chooser is refilled
    // in name order, Aardvark becomes current and tab 0 shows.
    AddList(QStringLiteral("Aardvark"));
    basGlobal::ListsChangedFlag = QStringLiteral("Changed");
    basNavigation::NavigateTo(menu, 2);
    ASSERT_TRUE(f->isVisible());
    QStringList names;
    for (int i = 0; i < f->cboMaillists->count(); ++i)
        names << f->cboMaillists->itemText(i);
    EXPECT_EQ(names, (QStringList{"Aardvark", "Alpha", "Beta", "Empty", "Sample List"}));
    EXPECT_EQ(f->cboMaillists->currentText(), QStringLiteral("Aardvark"));
    EXPECT_EQ(f->tabPrint->currentIndex(), 0);
    EXPECT_EQ(f->GetEnvelopeType(), QStringLiteral("Standard")) << "the type stays";
    // Three rows means the address style list was filled afresh rather than appended to.
    EXPECT_EQ(f->cbo[es::AddressStyle]->ListCount(), 3) << "the choice lists are refilled, not added to";
    EXPECT_EQ(basGlobal::ListsChangedFlag, QStringLiteral("OK"));
}

TEST_F(PrintScreen, PreviewStepsThroughTheHouseholdsAndStopsAtTheEnds)
{
    PrintEnvelopes *f = open();
    struct Step {
        int button;
        const char *position;
        const char *household;
    };
    // By name: Adams, Brown, Young.
    const Step steps[] = {{0, "1 of 3", "Carl Adams"}, {1, "2 of 3", "Carl Brown"}, {1, "3 of 3", "Carl Young"},
                          {1, "3 of 3", "Carl Young"}, {0, "2 of 3", "Carl Brown"}};
    // Button 0 steps back and 1 forward; the extra press of 1 on the last household stays on 3 of
    // 3 with Young shown.
    EXPECT_TRUE(f->style->lblDisplayFont->text().contains(QStringLiteral("Carl Adams")));
    for (const Step &s : steps) {
        QTest::mouseClick(f->style->imgMove[s.button], Qt::LeftButton);
        EXPECT_EQ(f->style->txtRecord->text(), QString::fromLatin1(s.position));
        EXPECT_TRUE(f->style->lblDisplayFont->text().contains(QString::fromLatin1(s.household)))
            << f->style->lblDisplayFont->text().toStdString();
    }
    // Another type keeps the position.
    QTest::mouseClick(f->OptEnvelopeType[2], Qt::LeftButton);
    // ThankYou keeps the position 2 of 3 reached by the last step.
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("2 of 3"));

    // Beta has one household, so both buttons stay at 1 of 1.
    chooseList(f, QStringLiteral("Beta"));
    for (int b : {0, 1}) {
        QTest::mouseClick(f->style->imgMove[b], Qt::LeftButton);
        EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("1 of 1"));
    }
    // The Empty list shows 0 of 0 with an empty preview and no mark; button 3, the editor, logs
    // one error because there is no household.
    chooseList(f, QStringLiteral("Empty"));
    for (int b : {0, 1, 3}) {
        QTest::mouseClick(f->style->imgMove[b], Qt::LeftButton);
        EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("0 of 0"));
        EXPECT_EQ(f->style->lblDisplayFont->text(), QString());
        EXPECT_FALSE(f->style->lblIsModified->isVisible());
    }
    EXPECT_EQ(errors(QStringLiteral("imgMove_Click")), 1) << "no household to edit is logged";
    EXPECT_EQ(errors(), 1);
}

TEST_F(PrintScreen, OverrideShowsWithItsMarkAndTheEditorUpdatesThePreview)
{
    // A compiled Outside override for Adams; the preview shows it verbatim, CR-LF included, along
    // with the modified mark.
    basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) "
                                              "VALUES (?, ?, ?)"),
                               {alpha, alphaHouseholds[2], QStringLiteral("The Adams Family\r\nSomewhere")});
    PrintEnvelopes *f = open();
    EXPECT_EQ(f->style->lblDisplayFont->text(), QStringLiteral("The Adams Family\r\nSomewhere"));
    EXPECT_TRUE(f->style->lblIsModified->isVisible());
    // Inside has no override, so the mark hides and the generated address with Adams shows.
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    EXPECT_FALSE(f->style->lblIsModified->isVisible());
    EXPECT_TRUE(f->style->lblDisplayFont->text().contains(QStringLiteral("Adams")));

    // The editor opens for the previewed household and type; its save shows at once.
    QTimer::singleShot(0, [] {
        // Runs from the zero-delay timer queued before the click, while the editor is the active
        // modal widget; it edits the Inside text and saves.
        auto *editor = qobject_cast<frmModifyAddress *>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->txtInside->isVisible());
        editor->txtInside->setPlainText(QStringLiteral("Master & Mr. Adams"));
        editor->imgSave_Click(0);
        if (editor->isVisible())
            editor->accept();
    });
    // Button 3 opens the editor; after it closes, the preview shows the saved text and the mark,
    // and the position stays 1 of 3.
    QTest::mouseClick(f->style->imgMove[3], Qt::LeftButton);
    EXPECT_EQ(f->style->lblDisplayFont->text(), QStringLiteral("Master & Mr. Adams"));
    EXPECT_TRUE(f->style->lblIsModified->isVisible());
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("1 of 3"));
}

TEST_F(PrintScreen, NudgeOpensForTheCurrentTypesAddressAndHidesTheScreen)
{
    auto &sm = ui::ScreenManager::instance();
    PrintEnvelopes *f = open();
    // ThankYou is option 2; button 2 opens Nudge, which records the clicks it was given and hides
    // this screen.
    QTest::mouseClick(f->OptEnvelopeType[2], Qt::LeftButton);
    QTest::mouseClick(f->style->imgMove[2], Qt::LeftButton);
    auto *nudge = static_cast<NudgeStandIn *>(sm.find(QStringLiteral("Nudge")));
    ASSERT_NE(nudge, nullptr);
    EXPECT_TRUE(nudge->isVisible());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(nudge->clicks, (QStringList{"OptEnvelopeType(2)", "optAddressType(0)"}));
}

TEST_F(PrintScreen, AListDeletedWhileOfferedShowsNothingOfAnotherList)
{
    PrintEnvelopes *f = open();
    ASSERT_EQ(f->cbo[es::AddressStyle]->Text(), QStringLiteral("Formal"));
    // Beta is deleted after the chooser was filled, so choosing it finds no row.
    basGlobal::DataDb->execute(QStringLiteral("DELETE FROM tblMailList WHERE MailListID = ?"), {beta});
    chooseList(f, QStringLiteral("Beta"));
    EXPECT_EQ(f->txtMailListID->text(), QString::number(beta));
    EXPECT_EQ(f->style->txtWidth->text(), QString());
    for (ui::DropDown *box : f->cbo)
        EXPECT_EQ(box->ListIndex(), -1) << box->objectName().toStdString();
    EXPECT_EQ(f->txtFontName->text(), QString());
    EXPECT_EQ(f->style->txtRecord->text(), QStringLiteral("0 of 0"));
    // A save then changes no row, and the screen stays usable.
    choose(f->cbo[es::Guests], 0);
    // The Guests save on the deleted list changes nothing: the table still holds 3 lists.
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblMailList")).toInt(), 3);
    chooseList(f, QStringLiteral("Alpha"));
    EXPECT_EQ(f->cbo[es::AddressStyle]->Text(), QStringLiteral("Formal"));
}

TEST_F(PrintScreen, TabsHideTheTypeOptionsWhereTheTypeDoesNotCount)
{
    PrintEnvelopes *f = open();
    // Visibility of the type frame by tab index; tabs 2 and 3 hide it.
    const bool shown[] = {true, true, false, false, true};
    for (int tab : {1, 2, 3, 4, 0}) {
        showTab(f, tab);
        EXPECT_EQ(f->frameEnvelopeType->isVisible(), shown[tab]) << tab;
    }
    // Hovering the frame and then the background shows each one's tip from basErrors::GetTip, and
    // neither tip is empty.
    QTest::mouseMove(f->frameEnvelopeType, QPoint(5, 5));
    EXPECT_EQ(f->txtTips->text(), basErrors::GetTip(QStringLiteral("EnvelopeType")));
    EXPECT_FALSE(f->txtTips->text().isEmpty());
    QTest::mouseMove(f->imgBackGround0, QPoint(5, 5));
    EXPECT_EQ(f->txtTips->text(), basErrors::GetTip(QStringLiteral("FormPrintEnvelopes")));
    EXPECT_FALSE(f->txtTips->text().isEmpty());
}

TEST_F(PrintScreen, FocusShowsTheTipBoldLabelAndFocusColours)
{
    PrintEnvelopes *f = open();
    // Focus on the Guests drop-down bolds its label, sets the focus background and shows its tip;
    // moving to the width box moves the bold to the envelope size label.
    f->cbo[es::Guests]->setFocus();
    EXPECT_EQ(f->txtTips->text(), basErrors::GetTip(QStringLiteral("cboGuest")));
    EXPECT_TRUE(f->style->cboLabel[es::Guests]->font().bold());
    EXPECT_EQ(f->cbo[es::Guests]->comboBox()->lineEdit()->palette().color(QPalette::Base), QColor(0, 0xFF, 0xFF));
    f->style->txtWidth->setFocus();
    EXPECT_FALSE(f->style->cboLabel[es::Guests]->font().bold());
    EXPECT_TRUE(f->style->lblEnvelopeSize->font().bold());
    EXPECT_EQ(f->txtTips->text(), basErrors::GetTip(QStringLiteral("txtWidth")));
}

TEST_F(PrintScreen, CaptionButtonsAndDragging)
{
    auto &sm = ui::ScreenManager::instance();
    PrintEnvelopes *f = open();
    const QPoint before = f->pos();
    // Press and release points 30 right and 20 down of each other on the background must move the
    // window by the same amount.
    QTest::mousePress(f->imgBackGround0, Qt::LeftButton, {}, QPoint(400, 30));
    QTest::mouseRelease(f->imgBackGround0, Qt::LeftButton, {}, QPoint(430, 50));
    EXPECT_EQ(f->pos(), before + QPoint(30, 20));

    // The fourth caption button unloads the screen and shows the menu.
    QTest::mouseClick(f->bar->cmdSize[3], Qt::LeftButton);
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("PrintEnvelopes")));
    EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible());

    // The system's close command (Alt+F4) goes back to the menu the same way.
    sm.find(QStringLiteral("Menu"))->hide();
    f = open();
    f->close();
    EXPECT_FALSE(sm.isLoaded(QStringLiteral("PrintEnvelopes")));
    EXPECT_TRUE(sm.find(QStringLiteral("Menu"))->isVisible());
}

TEST_F(PrintScreen, FontDialogsCancelChangesNothingOkRewritesFiveColumns)
{
    PrintEnvelopes *f = open();
    // Reads the five address-font columns plus ReturnAddressColor and RSVPFontName, which the
    // address font dialog must leave alone.
    const auto row = [&] {
        QStringList out;
        for (const char *c : {"AddressFontName", "AddressFontSize", "AddressFontBold", "AddressFontItalic",
                              "AddressFontColor", "ReturnAddressColor", "RSVPFontName"})
            out << list(QString::fromLatin1(c), alpha).toString();
        return out;
    };
    const QStringList before = row();
    // No answer cancels the dialog: nothing changes, and the dialog was offered only TrueType
    // faces, seeded with the stored face and size.
    fonts->answer(std::nullopt);
    QTest::mouseClick(f->style->imgMove[4], Qt::LeftButton);
    EXPECT_EQ(row(), before);
    EXPECT_EQ(f->txtFontBold->text(), QStringLiteral("Not Bold"));
    ASSERT_EQ(fonts->shown.size(), 1u);
    EXPECT_TRUE(fonts->shown[0].trueTypeOnly);
    EXPECT_EQ(fonts->shown[0].seed.name, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(fonts->shown[0].seed.size, 14);
    EXPECT_EQ(errors(), 0);

    // An OK writes name, size, bold, italic and colour; colour 255 shows on the preview as
    // QColor(255, 0, 0).
    fonts->answer(ui::FontChoice{QStringLiteral("DejaVu Sans"), 16.5, true, true, 255});
    QTest::mouseClick(f->style->imgMove[4], Qt::LeftButton);
    EXPECT_EQ(list(QStringLiteral("AddressFontName"), alpha).toString(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(list(QStringLiteral("AddressFontSize"), alpha).toDouble(), 16.5);
    EXPECT_TRUE(list(QStringLiteral("AddressFontBold"), alpha).toBool());
    EXPECT_TRUE(list(QStringLiteral("AddressFontItalic"), alpha).toBool());
    EXPECT_EQ(list(QStringLiteral("AddressFontColor"), alpha).toInt(), 255);
    EXPECT_EQ(f->txtFontBold->text(), QStringLiteral("Bold"));
    EXPECT_EQ(f->txtFontItalic->text(), QStringLiteral("Italic"));
    EXPECT_TRUE(f->style->lblDisplayFont->font().bold());
    EXPECT_EQ(f->style->lblDisplayFont->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    const QRect r = f->style->lblDisplayFont->geometry();
    // The preview is placed again, its centre within 2 pixels of the position twips(2715) converts
    // to.
    EXPECT_NEAR(r.center().x(), ui::twips(2715), 2) << "placed again on its marker";

    // The return-address and reply-card dialogs offer every font and seed from their fields.
    showTab(f, 4);
    // Button 0 on tab 4 opens the return-address dialog, offered every font; it stores the colour
    // and sets the box's family.
    fonts->answer(ui::FontChoice{QStringLiteral("DejaVu Serif"), 11, false, false, 65280});
    QTest::mouseClick(f->returnAddress->imgReturnAddress[0], Qt::LeftButton);
    EXPECT_FALSE(fonts->shown.back().trueTypeOnly);
    EXPECT_EQ(list(QStringLiteral("ReturnAddressColor"), alpha).toInt(), 65280);
    EXPECT_EQ(f->returnAddress->txtSetReturnAddress->font().family(), QStringLiteral("DejaVu Serif"));
    showTab(f, 3);
    f->txtRSVPFontBold->setText(QStringLiteral("bold")); // only "Bold" seeds bold
    fonts->answer(ui::FontChoice{QStringLiteral("DejaVu Sans"), 9, false, true, 0});
    // Button 0 on tab 3 opens the reply-card dialog; lower-case "bold" seeds it not bold, and its
    // italic answer goes to RSVPFontItalic and the address box.
    QTest::mouseClick(f->replyCards->imgPrintRSVPs[0], Qt::LeftButton);
    EXPECT_FALSE(fonts->shown.back().seed.bold);
    EXPECT_TRUE(list(QStringLiteral("RSVPFontItalic"), alpha).toBool());
    EXPECT_TRUE(f->replyCards->txtRSVPAddress->font().italic());
    EXPECT_EQ(list(QStringLiteral("AddressFontName"), alpha).toString(), QStringLiteral("DejaVu Sans"))
        << "each dialog writes only its own font";
}

TEST_F(PrintScreen, AnUninstalledFontPreviewsInItsSubstituteAndKeepsItsName)
{
    // A face that is not installed, with bold and centre justification both NULL.
    SetListColumn(alpha, QStringLiteral("AddressFontName"), QStringLiteral("No Such Face Pro"));
    SetListColumn(alpha, QStringLiteral("AddressFontBold"), Value::null());
    SetListColumn(alpha, QStringLiteral("ysnOutsideCenterJustified"), Value::null());
    PrintEnvelopes *f = open();
    // The preview font resolves to a substitute family, while the name box and the stored column
    // keep the missing name; NULL bold reads Not Bold and NULL centring aligns left.
    EXPECT_EQ(QFontInfo(f->style->lblDisplayFont->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f->txtFontName->text(), QStringLiteral("No Such Face Pro"));
    EXPECT_EQ(f->txtFontBold->text(), QStringLiteral("Not Bold"));
    EXPECT_TRUE(f->style->lblDisplayFont->alignment() & Qt::AlignLeft);
    QTest::mouseClick(f->style->imgMove[4], Qt::LeftButton); // cancelled
    ASSERT_EQ(fonts->shown.size(), 1u);
    EXPECT_EQ(fonts->shown[0].seed.name, QStringLiteral("No Such Face Pro"));
    EXPECT_EQ(list(QStringLiteral("AddressFontName"), alpha).toString(), QStringLiteral("No Such Face Pro"));

    // Centred justification centres the preview; another type aligns by its own column.
    SetListColumn(alpha, QStringLiteral("ysnInsideCenterJustified"), true);
    // Only Inside's centre flag is set, so switching to Inside centres the preview.
    QTest::mouseClick(f->OptEnvelopeType[1], Qt::LeftButton);
    EXPECT_TRUE(f->style->lblDisplayFont->alignment() & Qt::AlignHCenter);
}

} // namespace

TEST_F(PrintScreen, PrintListFiltersByNameAndPrintedStateWithItsCounters)
{
    // Young, Brown, Adams in alphaHouseholds; Brown's outer envelope and Young's standard one printed.
    mark(alpha, alphaHouseholds[1], "OutsideEnvelopePrinted");
    mark(alpha, alphaHouseholds[0], "StandardEnvelopePrinted");
    // On the list without members: counted, not listed.
    const auto loner = AddHousehold({"3 Elm St", "", "", "", "", ""});
    // Stone, Sal is on the list with no members, so TOTAL counts 4 households while only three
    // rows are listed.
    SetHouseholdColumn(loner, QStringLiteral("HouseHoldName"), QStringLiteral("Stone, Sal"));
    basGlobal::DataDb->execute(QStringLiteral("INSERT INTO tblMailListHouseHold (MailListID, HouseholdID) VALUES (?, ?)"),
                               {alpha, loner});
    PrintEnvelopes *f = open();
    showTab(f, 1);
    EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"})) << "two members, one row";
    // Column 1 shows "   X" for the current type (Outside) where printed, here Brown's row 1;
    // column 4 holds the indented name and column 5 the city and state.
    EXPECT_EQ(f->printList->lstPrint->ColumnText(1, 1), QStringLiteral("   X"));
    EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 1), QString());
    EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 4), QStringLiteral("  Adams, Carl"));
    EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 5), QStringLiteral("  Springfield, IL"));
    EXPECT_EQ(f->printList->lstPrint->ColumnHeaderText(3), QStringLiteral("Thanks"));
    // One Outside envelope (Brown's) is printed among the list's households.
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 1"));
    EXPECT_EQ(f->printList->lblTotal->text(), QStringLiteral("TOTAL: 4"));

    // Type option, name option and printed option with the rows expected; as the cases bear out,
    // printed option 0 shows all, 1 the printed and 2 the unprinted, and type 3 is Standard, where
    // only Young is marked.
    struct Case {
        int type, name, printed;
        QStringList rows;
    } cases[] = {
        {0, 1, 1, {"Brown, Bob & Sue"}},
        {0, 1, 2, {"Adams, Carl", "Young, Ann"}},
        {0, 2, 2, {"Adams, Carl"}},
        {0, 10, 0, {"Young, Ann"}},
        {0, 8, 0, {}},
        {3, 1, 1, {"Young, Ann"}},
        {3, 1, 2, {"Adams, Carl", "Brown, Bob & Sue"}},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(f->OptEnvelopeType[c.type], Qt::LeftButton);
        QTest::mouseClick(f->printList->optALL[c.name], Qt::LeftButton);
        QTest::mouseClick(f->printList->optPrinted[c.printed], Qt::LeftButton);
        EXPECT_EQ(listed(f), c.rows) << c.type << " " << c.name << " " << c.printed;
    }
    // Standard has no column; the other marks still show.
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 1"));
    ASSERT_EQ(f->printList->lstPrint->ListCount(), 2);
    EXPECT_EQ(f->printList->lstPrint->ColumnText(1, 1), QStringLiteral("   X"));

    // A filter change drops the selection.
    clickRow(f, 0);
    // Row 0 is selected and then the printed filter changes; the rebuilt list has no starred name,
    // so the selection is gone.
    EXPECT_TRUE(f->printList->lstPrint->Selected(0));
    QTest::mouseClick(f->printList->optPrinted[0], Qt::LeftButton);
    EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
}

// A stored layout code that cannot be read: the print picture prints and marks nothing, and
// one message names the code and sends the user to Setup Printer.
TEST_F(PrintScreen, AnUnreadableLayoutCodeStopsThePrintWithOneMessage)
{
    // Jobs go to a recording backend so the test can see that none finished.
    auto rec = std::make_shared<print::RecordingBackend>();
    print::DefaultPrinter().setBackend(rec);
    printout::RegisterScreens(ui::ScreenManager::instance());
    // The stored layout code cannot be read; with PrintWizardWasRun at 1 the not-set-up question
    // of the next test is not asked, so the one message is about the code.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET Report = 'LU1', PrintWizardWasRun = 1"));
    PrintEnvelopes *f = open();
    showTab(f, 1);
    f->printList->txtMaxEnvelopes->setText(QStringLiteral("3"));
    // Selects up to 3 and prints; nothing finishes, no row is marked and the counter stays 0.
    QTest::mouseClick(f->printList->imgPrintEnvelopes[2], Qt::LeftButton);
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    EXPECT_EQ(rec->finishedJobs(), 0);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_TRUE(msgs->shown[0].text.startsWith(QStringLiteral("The printer layout code \"LU1\" cannot be read")))
        << msgs->shown[0].text.toStdString();
    EXPECT_TRUE(msgs->shown[0].text.contains(QStringLiteral("Run Setup Printer")));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(f->printList->lstPrint->ColumnText(r, 1), QString()) << r;
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 0"));
}

TEST_F(PrintScreen, SelectDeselectResetAndPrintTheSelectedByTheDirectPath)
{
    auto rec = std::make_shared<print::RecordingBackend>();
    print::DefaultPrinter().setBackend(rec);
    printout::RegisterScreens(ui::ScreenManager::instance());
    // The wizard has not run, so the first print asks to set up the printer.
    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET Report = 'L1U', PrintWizardWasRun = 0"));
    // Brown is marked for Outside and Adams for Inside; under the Outside type only Brown counts
    // as printed.
    mark(alpha, alphaHouseholds[1], "OutsideEnvelopePrinted");
    mark(alpha, alphaHouseholds[2], "InsideEnvelopePrinted");
    PrintEnvelopes *f = open();
    showTab(f, 1);
    // Types a maximum, presses the select picture and returns the listed names, with each selected
    // one starred.
    auto select = [&](const QString &max) {
        f->printList->txtMaxEnvelopes->setText(max);
        QTest::mouseClick(f->printList->imgPrintEnvelopes[2], Qt::LeftButton);
        return listed(f);
    };
    // Marked rows never count; a selected unmarked row counts; a fraction reaches the next whole.
    EXPECT_EQ(select(QStringLiteral("1")), (QStringList{"*Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
    // 1.5 rounds up to 2, selecting Adams and Young and passing over Brown, who is marked.
    EXPECT_EQ(select(QStringLiteral("1.5")), (QStringList{"*Adams, Carl", "Brown, Bob & Sue", "*Young, Ann"}));
    // Picture 3 unselects every row.
    QTest::mouseClick(f->printList->imgPrintEnvelopes[3], Qt::LeftButton);
    EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"}));
    // Brown is selected by hand; the maximum "many" then adds no selection and keeps his.
    clickRow(f, 1);
    EXPECT_EQ(select(QStringLiteral("many")), (QStringList{"Adams, Carl", "*Brown, Bob & Sue", "Young, Ann"}))
        << "a text that is no number selects nothing";
    QTest::mouseClick(f->printList->imgPrintEnvelopes[3], Qt::LeftButton);
    // 5 selects every unmarked row, Adams and Young.
    select(QStringLiteral("5"));

    // Not set up: the question, and nothing printed.
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    ASSERT_EQ(msgs->shown.size(), 1u);
    EXPECT_EQ(msgs->shown[0].text, QStringLiteral("You have not set up your printer.\r\nWould you like to set it up now?"));
    EXPECT_EQ(msgs->shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(basGlobal::DataDb->queryValue(QStringLiteral("SELECT count(*) FROM tblPrint")).toInt(), 0);

    basGlobal::DataDb->execute(QStringLiteral("UPDATE SystemDefaults SET PrintWizardWasRun = 1"));
    basGlobal::CurrentMailListID = beta; // left over from elsewhere: the run must still take Alpha
    // With the wizard run, one tblPrint row per selected household is written in list order with
    // Alpha and Outside, two pages are printed, and afterwards all three rows show Outside
    // printed.
    QTest::mouseClick(f->printList->imgPrintEnvelopes[1], Qt::LeftButton);
    EXPECT_EQ(basGlobal::DataDb
                  ->queryValue(QStringLiteral("SELECT group_concat(HouseholdID || ':' || MailListID || ':' || EnvelopeType, ',') "
                                              "FROM (SELECT * FROM tblPrint ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("%1:%3:Outside,%2:%3:Outside").arg(alphaHouseholds[2]).arg(alphaHouseholds[0]).arg(alpha));
    EXPECT_EQ(rec->pages().size(), 2u);
    EXPECT_EQ(listed(f), (QStringList{"Adams, Carl", "Brown, Bob & Sue", "Young, Ann"})) << "rebuilt, selection dropped";
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(f->printList->lstPrint->ColumnText(r, 1), QStringLiteral("   X")) << r;
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 3"));
    EXPECT_TRUE(f->printList->imgPrintEnvelopes[1]->isEnabled());
    EXPECT_FALSE(ui::ScreenManager::instance().find(QStringLiteral("NowPrinting"))->isVisible());

    // Reset clears this type's marks of the whole list, also of the filtered-out rows.
    QTest::mouseClick(f->printList->optALL[10], Qt::LeftButton);
    // Name option 10 shows only Young, yet reset picture 0 clears the Outside marks of all of
    // Alpha.
    QTest::mouseClick(f->printList->imgPrintEnvelopes[0], Qt::LeftButton);
    QTest::mouseClick(f->printList->optALL[1], Qt::LeftButton);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(f->printList->lstPrint->ColumnText(r, 1), QString()) << r;
    // Adams keeps his Inside mark in column 2.
    EXPECT_EQ(f->printList->lstPrint->ColumnText(0, 2), QStringLiteral("   X")) << "other types' marks stay";
    EXPECT_EQ(f->printList->lblCounts->text(), QStringLiteral("Printed: 0"));
    EXPECT_EQ(errors(), 0);
    print::DefaultPrinter().setBackend(nullptr);
}

TEST_F(LargeGuestBook, PositionsNamesCitiesAndHeadingsShowWholeAtTenThousandHouseholds)
{
    // The screen is shown directly through the ScreenManager and waited on until exposed, with the
    // fixture's ten-thousand-household list.
    auto *f = static_cast<PrintEnvelopes *>(ui::ScreenManager::instance().show(QStringLiteral("PrintEnvelopes")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const int row = f->cboMaillists->findText(QStringLiteral("Wedding Guests"));
    ASSERT_GE(row, 0);
    f->cboMaillists->setCurrentIndex(row);
    // The index is set and activated emitted, as a user's pick from the chooser does.
    Q_EMIT f->cboMaillists->activated(row);

    // The preview's position, on the last household too, beside the buttons and the mark.
    QLineEdit *position = f->style->txtRecord;
    ASSERT_EQ(position->text(), QStringLiteral("1 of 10000"));
    // Moving to the last household and refreshing gives the widest position text, 10000 of 10000,
    // which must fit the box in the same face as the width box.
    basGlobal::PreviewHouseholds.moveLast();
    f->style->SetRecordPosition();
    ASSERT_EQ(position->text(), QStringLiteral("10000 of 10000"));
    EXPECT_LE(QFontMetricsF(position->font()).horizontalAdvance(position->text()), textRoom(position));
    EXPECT_DOUBLE_EQ(position->font().pointSizeF(), f->style->txtWidth->font().pointSizeF()) << "in the designed face";
    // The position box must not overlap the first two move buttons or the modified mark, and it
    // and the next button must lie wholly inside the style page.
    for (QWidget *w : {static_cast<QWidget *>(f->style->imgMove[0]), static_cast<QWidget *>(f->style->imgMove[1]),
                       static_cast<QWidget *>(f->style->lblIsModified)})
        EXPECT_FALSE(position->geometry().intersects(w->geometry())) << w->objectName().toStdString();
    for (QWidget *w : {static_cast<QWidget *>(position), static_cast<QWidget *>(f->style->imgMove[1])})
        EXPECT_TRUE(f->style->rect().contains(w->geometry())) << w->objectName().toStdString();

    struct ListOnTab {
        int tab;
        ui::ColumnList *list;
        int nameColumn;
    };
    // The print list's name column is 4, with column 5 also checked; the reply list's name column
    // is 1.
    for (const ListOnTab &l : {ListOnTab{1, f->printList->lstPrint, 4}, ListOnTab{2, f->replies->lstRSVP, 1}}) {
        SCOPED_TRACE(l.tab);
        QTabBar *bar = f->tabPrint->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(l.tab).center());
        QApplication::processEvents(); // the list lays out its rows and scroll bars
        ASSERT_EQ(l.list->ListCount(), 10000);
        ASSERT_TRUE(l.list->view()->verticalScrollBar()->isVisible());
        // An empty string from cutIn means no checked cell was cut off.
        EXPECT_EQ(cutIn(l.list, l.nameColumn, l.tab == 1 ? 5 : -1), std::string());
        // The visible column widths must add up to the viewport width, so the names take the rest
        // and no horizontal scroll bar is needed.
        int total = 0;
        for (int c = 0; c < l.list->Columns(); ++c)
            total += l.list->view()->isColumnHidden(c) ? 0 : l.list->view()->header()->sectionSize(c);
        EXPECT_EQ(total, l.list->view()->viewport()->width()) << "the names take the rest";
        EXPECT_DOUBLE_EQ(l.list->font().pointSizeF(), l.list->parentWidget()->font().pointSizeF()) << "the designed face";
        EXPECT_FALSE(l.list->view()->horizontalScrollBar()->isVisible());
    }
}
