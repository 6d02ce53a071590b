// What a font dialog's OK takes from the dialog: only the settings the user changed in it.
#include "platform/ui/Colors.h"
#include "platform/ui/FontDialog.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

struct Choice {
    const char *what;
    ui::FontShown closed; // what the dialog holds at OK
    ui::FontChoice stored;
};

class FontChosen : public ::testing::TestWithParam<Choice>
{
};

// Stored: Times New Roman 10.5 bold, in a colour of the system's scheme; the dialog opens on
// this machine's face for it, the size rounded to one it offers, and no bold where the face it
// shows has none.
const ui::FontChoice kStored{QStringLiteral("Times New Roman"), 10.5, true, false, 0x80000008u};
const ui::FontShown kOpened{QStringLiteral("Liberation Serif"), 11, false, false, ui::colorFromNumber(0x80000008u)};

ui::FontShown with(const std::function<void(ui::FontShown &)> &change)
{
    ui::FontShown s = kOpened;
    change(s);
    return s;
}

TEST_P(FontChosen, OnlyWhatTheUserChangedIsTaken)
{
    const ui::FontChoice got = ui::Chosen(kStored, kOpened, GetParam().closed);
    const ui::FontChoice &want = GetParam().stored;
    EXPECT_EQ(got.name, want.name);
    EXPECT_DOUBLE_EQ(got.size, want.size);
    EXPECT_EQ(got.bold, want.bold);
    EXPECT_EQ(got.italic, want.italic);
    EXPECT_EQ(got.color, want.color);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, FontChosen,
    ::testing::Values(
        Choice{"OK with nothing changed", kOpened, kStored},
        Choice{"italic alone", with([](ui::FontShown &s) { s.italic = true; }),
               {QStringLiteral("Times New Roman"), 10.5, true, true, 0x80000008u}},
        Choice{"bold chosen where the face showed none", with([](ui::FontShown &s) { s.bold = true; }),
               {QStringLiteral("Times New Roman"), 10.5, true, false, 0x80000008u}},
        Choice{"another face", with([](ui::FontShown &s) { s.family = QStringLiteral("DejaVu Serif"); }),
               {QStringLiteral("DejaVu Serif"), 10.5, true, false, 0x80000008u}},
        Choice{"another size", with([](ui::FontShown &s) { s.size = 12; }),
               {QStringLiteral("Times New Roman"), 12, true, false, 0x80000008u}},
        Choice{"another colour", with([](ui::FontShown &s) { s.color = QColor(0, 0, 255); }),
               {QStringLiteral("Times New Roman"), 10.5, true, false, 0xFF0000u}}),
    [](const ::testing::TestParamInfo<Choice> &info) { return std::to_string(info.index); });

} // namespace
