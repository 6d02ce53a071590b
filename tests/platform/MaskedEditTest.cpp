/*
 * Drives a MaskedEdit with a phone mask inside a shown form, using real key clicks. Typed digits
 * fill the mask's places, and Text() reads empty when no digit is in it. A stored text that fits
 * the mask is shown masked, while one that does not is kept and shown exactly as stored. Emptying
 * such an unmasked box brings the mask back.
 */
#include "platform/ui/Form.h"
#include "platform/ui/MaskedEdit.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

const QString kPhoneMask = QStringLiteral("(###) ###-####");

class MaskedEditTest : public ::testing::Test
{
protected:
    // The form is shown and exposed before the box takes focus, so the box is a visible, focused
    // widget when keys are sent to it.
    void SetUp() override
    {
        form.resize(300, 100);
        box = new ui::MaskedEdit(kPhoneMask, QLatin1Char('_'), &form);
        box->setGeometry(0, 0, 200, 24);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        box->setFocus();
    }
    ui::Form form{QStringLiteral("MaskHost")};
    ui::MaskedEdit *box = nullptr;
};

TEST_F(MaskedEditTest, TypedDigitsFillTheMaskAndNoDigitsReadAsEmpty)
{
    struct Case {
        const char *typed;
        const char *text;
    };
    const Case cases[] = {
        {"", ""},
        {"5551234567", "(555) 123-4567"},
        {"555", "(555) ___-____"},
        {"55512345678", "(555) 123-4567"}, // no place for an eleventh digit
        {"abc", ""},                       // letters find no place
        {"5a5b5", "(555) ___-____"},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty box with the cursor on its first place, so digits from
        // the case before do not carry over.
        box->setText(QString());
        box->home(false);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.text)) << "typed " << c.typed;
        // Typing never turns the box unmasked, not even for letters that find no place.
        EXPECT_FALSE(box->isUnmasked());
    }
}

TEST_F(MaskedEditTest, StoredTextsComeBackUnchangedUnlessEdited)
{
    struct Case {
        QString stored;
        bool fits;
        QString read; // what Text() gives before any edit
    };
    const Case cases[] = {
        {QString(), true, QString()},
        {QStringLiteral("(206) 555-0100"), true, QStringLiteral("(206) 555-0100")},
        {QStringLiteral("(206) 555-____"), true, QStringLiteral("(206) 555-____")},
        {QStringLiteral("(___) ___-____"), true, QString()}, // no digit: stored empty
        {QStringLiteral("+44 20 7946 0958"), false, QStringLiteral("+44 20 7946 0958")},
        {QStringLiteral("206-555-0100"), false, QStringLiteral("206-555-0100")},
        {QStringLiteral("5550100"), false, QStringLiteral("5550100")},
        {QStringLiteral("(206) 555-0100 x12"), false, QStringLiteral("(206) 555-0100 x12")},
        {QStringLiteral("'); DROP TABLE tblMember;--"), false, QStringLiteral("'); DROP TABLE tblMember;--")},
    };
    for (const Case &c : cases) {
        // isUnmasked tells whether the stored text failed to fit the mask; one that fails is kept
        // as it is, whatever characters it holds.
        box->setText(c.stored);
        EXPECT_EQ(box->isUnmasked(), !c.fits) << c.stored.toStdString();
        EXPECT_EQ(box->Text(), c.read) << c.stored.toStdString();
        if (!c.fits) {
            EXPECT_EQ(box->displayText(), c.stored) << "shown as it is";
        }
    }
}

TEST_F(MaskedEditTest, EditingAnUnmaskedTextKeepsTheEditAndEmptyingItBringsTheMaskBack)
{
    QSignalSpy change(box, &ui::MaskedEdit::Change);
    box->setText(QStringLiteral("+44 20 7946"));
    // Change is raised once for the text set by code, then again for typed edits.
    EXPECT_EQ(change.count(), 1) << "a text set by code raises Change";
    box->end(false);
    QTest::keyClicks(box, QStringLiteral(" 0958"));
    EXPECT_EQ(box->Text(), QStringLiteral("+44 20 7946 0958"));
    EXPECT_GT(change.count(), 1);

    // Selecting all and deleting empties the box, which brings the mask back, so digits typed next
    // fill its places again.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_FALSE(box->isUnmasked());
    EXPECT_EQ(box->Text(), QString());
    box->home(false);
    QTest::keyClicks(box, QStringLiteral("2065550100"));
    EXPECT_EQ(box->Text(), QStringLiteral("(206) 555-0100"));
}

} // namespace
