// Address blocks checked against hand-written expectations, on fixtures built with plain
// INSERTs so that no shared test helper stands between the data and the result.

#include "ReviewFixture.h"

using namespace reviewtest;

namespace
{

// ---------------------------------------------------------------------------------------------
// Overrides.

TEST_F(Review, OverrideTexts)
{
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary, s.tom, s.anna});
    // One override row: Outside has text, Inside is an empty string, ThankYou a single blank,
    // Standard NULL. The rows below show that the empty and NULL columns fall back to a composed
    // block, while the lone blank is used as it stands.
    db().execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside, Inside, "
                                "ThankYou, Standard) VALUES (?, ?, ?, '', ' ', NULL)"),
                 {list, s.h, L("The Smiths & Co|12 Elm St|Anytown, OH 44000")});
    const Opt full{.style = Formal, .kids = true, .same = true, .address = true};
    // Settings for all four types, so the composed fallbacks for Inside and Standard are
    // predictable.
    for (const char *T : {"Outside", "Inside", "ThankYou", "Standard"})
        setStyle(T, full);
    // The block composed for Inside and Standard from these settings: couple, children after an
    // ampersand, street and city.
    const QString composed = L("Mr. and Mrs. John Smith & Tom and Anna|12 Elm St|Anytown, OH 44000");

    struct Row {
        const char *type;
        bool forLabel, withTabs;
        bool modified;
        QString expected;
    } rows[] = {
        {"Outside", false, false, true, L("The Smiths & Co|12 Elm St|Anytown, OH 44000")},
        // The label doubling belongs to the children's ampersand, not to a typed text.
        {"Outside", true, false, true, L("The Smiths & Co|12 Elm St|Anytown, OH 44000")},
        {"Outside", false, true, true, L("\tThe Smiths & Co|\t12 Elm St|\tAnytown, OH 44000")},
        {"outside", false, false, true, L("The Smiths & Co|12 Elm St|Anytown, OH 44000")},
        {"Inside", false, false, false, composed},
        {"ThankYou", false, false, true, QStringLiteral(" ")},
        {"ThankYou", false, true, true, QStringLiteral("\t ")},
        {"Standard", false, false, false, composed},
    };
    // The lowercase "outside" row still finds the override, so the type lookup ignores case.
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.type) + (r.forLabel ? " label" : "") + (r.withTabs ? " tabs" : ""));
        bool m = false;
        EXPECT_EQ(shown(MakeAddress(s.h, list, r.type, m, r.forLabel, r.withTabs)), shown(r.expected));
        EXPECT_EQ(m, r.modified);
        // MakeAddress only ever sets the flag: a second call starting from true must leave it
        // true.
        m = true; // never set back
        MakeAddress(s.h, list, r.type, m, r.forLabel, r.withTabs);
        EXPECT_TRUE(m);
    }
    // GetModifiedAddress returns the stored column as it is: the Outside text, and an empty string
    // for Inside.
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(list, s.h, "Outside"),
              L("The Smiths & Co|12 Elm St|Anytown, OH 44000"));
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(list, s.h, "Inside"), "");

    // The settings are read before the override: a setting without a value fails the call.
    db().execute(QStringLiteral("UPDATE tblMailList SET ysnOutsideIncludeGuest = NULL WHERE MailListID = ?"),
                 {list});
    // With a NULL setting the result is empty even though an override exists, because the settings
    // are read first.
    bool m = false;
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown(""));
    EXPECT_FALSE(m);
    m = true; // a failure leaves the flag as passed
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown(""));
    EXPECT_TRUE(m);

    // Another list and another household have no override.
    const std::int32_t other =
        insert(QStringLiteral("INSERT INTO tblMailList (MailListName) VALUES ('Other')"));
    // The explicit-list overload puts the same household on the second list.
    onList(other, s.h, {s.john});
    EXPECT_EQ(basMakeAddress::GetModifiedAddress(other, s.h, "Outside"), "");
    m = false;
    // The new list's own defaults for Outside: formal, street included.
    EXPECT_EQ(shown(MakeAddress(s.h, other, "Outside", m, false, false)),
              shown(L("Mr. John Smith|12 Elm St|Anytown, OH 44000")));
    // No override was used, so the flag stays false.
    EXPECT_FALSE(m);
}

// Two override rows for the same list and household: only the first is read and only the first is
// saved to.
TEST_F(Review, OverrideFirstRowCountsAndSaveRoundTrip)
{
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary});
    setStyle("Outside", {.style = SemiFormal});
    setStyle("Inside", {.style = Informal});
    db().execute(
        QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
        {list, s.h, "First"});
    db().execute(
        QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside) VALUES (?, ?, ?)"),
        {list, s.h, "Second"});
    bool m = false;
    // "First" wins over "Second", and the flag reports the override.
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown("First"));
    EXPECT_TRUE(m);

    // Saving edits the first row; an emptied type is composed again.
    basMakeAddress::SaveModifiedAddress("", L("Dear Smiths|at home"), "T", "S", list, s.h);
    m = false;
    // Outside is composed again from its SemiFormal setting, so the flag stays false.
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Outside", m, false, false)), shown("Mr. and Mrs. Smith"));
    EXPECT_FALSE(m);
    // With tabs each line of the override starts with a tab; the flag is now set.
    EXPECT_EQ(shown(MakeAddress(s.h, list, "Inside", m, false, true)), shown(L("\tDear Smiths|\tat home")));
    EXPECT_TRUE(m);
    // Still two rows: saving added none.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT count(*) FROM tblCompiledMailList")).toInt(), 2);
}

TEST_F(Review, OverrideEditorShowsOverridesAndComposedBlocks)
{
    const Smiths s = smiths();
    onList(s.h, {s.john, s.mary, s.tom});
    setStyle("Outside", {.style = SemiFormal, .kids = true, .address = true});
    setStyle("Inside", {.style = Informal, .kids = true, .same = true});
    setStyle("ThankYou", {.style = Informal});
    setStyle("Standard", {.style = Formal});
    // Outside, ThankYou and Standard are empty, so the editor shows their composed blocks; only
    // Inside has an override.
    db().execute(QStringLiteral("INSERT INTO tblCompiledMailList (MailListID, HouseholdID, Outside, Inside, "
                                "ThankYou, Standard) VALUES (?, ?, '', ?, '', '')"),
                 {list, s.h, L("The Smiths|home")});
    frmModifyAddress form;
    // Preparing for ThankYou shows that box, hides the others and checks option index 2.
    form.Prepare(list, s.h, "ThankYou");
    // Boxes hold line feeds; no label doubling in the editor.
    EXPECT_EQ(shown(form.txtOutside->toPlainText()),
              shown("Mr. and Mrs. Smith\n& Tom\n12 Elm St\nAnytown, OH 44000"));
    EXPECT_EQ(shown(form.txtInside->toPlainText()), shown("The Smiths\nhome"));
    EXPECT_EQ(shown(form.txtThankYou->toPlainText()), shown("John and Mary Smith"));
    EXPECT_EQ(shown(form.txtStandard->toPlainText()), shown("Mr. and Mrs. John Smith"));
    EXPECT_TRUE(form.txtOutside->isHidden());
    EXPECT_FALSE(form.txtThankYou->isHidden());
    EXPECT_TRUE(form.optEnvelopeStyle[2]->isChecked());
    // The label shows LF while InstructionCaption returns CR LF for every type.
    EXPECT_EQ(shown(form.lblEnvelopeType->text()), shown("Enter thank you address\nthen press Save."));
    const std::pair<const char *, const char *> captions[] = {
        {"Outside", "Enter outside address\r\nthen press Save."},
        {"Inside", "Enter inside address\r\nthen press Save."},
        {"ThankYou", "Enter thank you address\r\nthen press Save."},
        {"Standard", "Enter standard address\r\nthen press Save."},
    };
    for (const auto &[type, caption] : captions)
        EXPECT_EQ(shown(frmModifyAddress::InstructionCaption(type)), shown(caption));
}

} // namespace
