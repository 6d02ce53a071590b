/*
 * Tests widget helpers: picture loading and the picture button, the per-form focus guard that
 * validates a field before the focus may leave it, conversion between colour texts and numbers,
 * colour and tag properties on widgets, and the mapping of designed font faces. Images are written
 * to temporary folders in one solid colour, so the picture shown can be checked by a single pixel.
 * The focus guard fixture builds a shown, active form with two watched fields and a button and
 * logs each validate, got and lost call in order.
 */
#include "platform/ui/Colors.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Twips.h"

#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Saves PNG data whatever the suffix; the tests load the .gif names and expect their colours, so
// the loader must read the format from the data.
QString writeImage(const QTemporaryDir &dir, const QString &name, const QColor &color)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(color);
    const QString path = dir.filePath(name);
    img.save(path, "PNG");
    return path;
}

QColor shownColor(const ui::Picture &p)
{
    // Each image is one solid colour, so the top-left pixel stands for the whole picture.
    return p.pixmap().toImage().pixelColor(0, 0);
}

// The pressed picture is shown only while the mouse is down; press and release make one Click and
// the focus stays on the edit. A missing or unreadable file fails to load and keeps both the
// picture shown and its recorded path.
TEST(PictureButton, SwapsPicturesTakesNoFocusAndKeepsPictureWhenFileMissing)
{
    QTemporaryDir dir;
    const QString normal = writeImage(dir, QStringLiteral("btn.gif"), Qt::red);
    const QString pressed = writeImage(dir, QStringLiteral("btn_Over.gif"), Qt::blue);
    ui::Form form(QStringLiteral("Host"));
    form.resize(300, 200);
    auto *edit = new QLineEdit(&form);
    edit->setGeometry(0, 0, 100, 20);
    auto *button = new ui::PictureButton(&form);
    button->setGeometry(0, 50, 40, 40);
    button->setPictures(normal, pressed);
    form.show();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    int clicks = 0;
    QObject::connect(button, &ui::Picture::Click, [&] { ++clicks; });

    EXPECT_EQ(shownColor(*button), QColor(Qt::red));
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(shownColor(*button), QColor(Qt::blue));
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(shownColor(*button), QColor(Qt::red));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(edit->hasFocus()) << "a picture button must not take the focus";

    EXPECT_FALSE(button->LoadPicture(dir.filePath(QStringLiteral("missing.gif"))));
    QFile bad(dir.filePath(QStringLiteral("broken.gif")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    EXPECT_FALSE(button->LoadPicture(bad.fileName()));
    EXPECT_EQ(shownColor(*button), QColor(Qt::red));
    EXPECT_EQ(button->picturePath(), normal);
}

// A file shown before and then changed on disk is shown as it is now.
TEST(Picture, AChangedFileIsShownAsItIsNow)
{
    QTemporaryDir dir;
    const QString path = writeImage(dir, QStringLiteral("logo.png"), Qt::red);
    ui::Picture first;
    ASSERT_TRUE(first.LoadPicture(path));
    EXPECT_EQ(shownColor(first), QColor(Qt::red));

    // A new size as well as a new colour, so the second load cannot be a stale copy of the first.
    QImage bigger(16, 16, QImage::Format_RGB32);
    bigger.fill(Qt::green);
    ASSERT_TRUE(bigger.save(path, "PNG"));
    ui::Picture second;
    ASSERT_TRUE(second.LoadPicture(path));
    EXPECT_EQ(shownColor(second), QColor(Qt::green));
    EXPECT_EQ(second.pixmap().size(), QSize(16, 16));

    // Removed and written anew, so the same path now holds data that is no picture.
    QFile::remove(path);
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_FALSE(second.LoadPicture(path));
    EXPECT_EQ(shownColor(second), QColor(Qt::green)) << "a failed load keeps what is shown";
}

class FocusGuardTest : public ::testing::Test
{
protected:
    // The form must be active and the first field focused before log is cleared, so focus events
    // from setup are not counted.
    void SetUp() override
    {
        form = std::make_unique<ui::Form>(QStringLiteral("Guarded"));
        form->resize(400, 300);
        first = new QLineEdit(form.get());
        first->setGeometry(0, 0, 100, 20);
        second = new QLineEdit(form.get());
        second->setGeometry(0, 40, 100, 20);
        button = new QPushButton(QStringLiteral("Go"), form.get());
        button->setGeometry(0, 80, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        auto &g = form->focusGuard();
        // Each watch takes validate, got and lost handlers in that order; validate sets cancel to
        // keep the focus. The second field has no validate handler, so leaving it is never
        // checked.
        g.watch(first,
                {[this](bool &cancel) {
                     log << QStringLiteral("validate1");
                     cancel = first->text() == QLatin1String("bad");
                 },
                 [this] { log << QStringLiteral("got1"); }, [this] { log << QStringLiteral("lost1"); }});
        g.watch(second, {nullptr, [this] { log << QStringLiteral("got2"); },
                         [this] { log << QStringLiteral("lost2"); }});
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        first->setFocus();
        log.clear();
    }
    std::unique_ptr<ui::Form> form;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    QPushButton *button = nullptr;
    QStringList log;
    int buttonClicks = 0;
};

// An accepted value logs validate, then lost on the field left, then got on the field reached.
TEST_F(FocusGuardTest, AcceptedValueLetsTheFocusMoveWithEvents)
{
    first->setText(QStringLiteral("good"));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("validate1"), QStringLiteral("lost1"), QStringLiteral("got2")}));
}

// A refused value holds the focus against Tab, a click on another field, a click on the button and
// a setFocus call, each validated once (four in all) with no lost or got, and the button's click
// is swallowed. After the text is fixed, the next click validates a fifth time and moves.
TEST_F(FocusGuardTest, RefusedValueKeepsTheFocusAgainstTabClickAndCode)
{
    first->setText(QStringLiteral("bad"));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(first->hasFocus());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(buttonClicks, 0) << "the click that would have taken the focus must not act";
    second->setFocus();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(log.count(QStringLiteral("validate1")), 4);
    EXPECT_FALSE(log.contains(QStringLiteral("lost1")));
    EXPECT_FALSE(log.contains(QStringLiteral("got2")));

    first->setText(QStringLiteral("fine now"));
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(log.count(QStringLiteral("validate1")), 5) << "one validation per move";
}

// Watching first again replaces its handlers: the tab logs no validate1, and lost1 sends the focus
// to a third field. The guard then treats third as the field reached (second logs no got and
// current is third), and third validates on leaving like any field.
TEST_F(FocusGuardTest, AMoveByCodeWhileTheFocusLeavesCountsAsTheUsersMove)
{
    // Leaving the first field sends the focus on to a third one, as an automatic save does.
    auto *third = new QLineEdit(form.get());
    third->setGeometry(200, 40, 100, 20);
    third->show();
    auto &g = form->focusGuard();
    g.watch(first, {nullptr, [this] { log << QStringLiteral("got1"); },
                    [this, third] {
                        log << QStringLiteral("lost1");
                        // Moves the focus from inside the lost handler, before the Tab's own
                        // target receives it.
                        third->setFocus(Qt::OtherFocusReason);
                    }});
    g.watch(third, {[this, third](bool &cancel) {
                        log << QStringLiteral("validate3");
                        cancel = third->text() == QLatin1String("bad");
                    },
                    [this] { log << QStringLiteral("got3"); }, [this] { log << QStringLiteral("lost3"); }});

    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(third->hasFocus());
    EXPECT_EQ(g.current(), third);
    EXPECT_EQ(log.join(QLatin1Char(' ')).toStdString(), "lost1 got3")
        << "the field passed on the way never had the focus";

    // The field the code chose checks and leaves as one the user chose.
    log.clear();
    third->setText(QStringLiteral("bad"));
    QTest::keyClick(third, Qt::Key_Tab);
    EXPECT_TRUE(third->hasFocus());
    EXPECT_EQ(log.join(QLatin1Char(' ')).toStdString(), "validate3");
    third->setText(QStringLiteral("fine"));
    // The log still holds the refused Tab's validate3, so this move adds a second one before lost3
    // and got2.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(log.join(QLatin1Char(' ')).toStdString(), "validate3 validate3 lost3 got2");
}

// A picture button takes no focus, so clicking it runs its Click without validating the bad value
// in the focused field.
TEST_F(FocusGuardTest, ClickOnAControlThatTakesNoFocusRunsNoValidation)
{
    auto *pic = new ui::PictureButton(form.get());
    pic->setGeometry(200, 0, 40, 40);
    pic->show();
    first->setText(QStringLiteral("bad"));
    int clicks = 0;
    QObject::connect(pic, &ui::Picture::Click, [&] { ++clicks; });
    QTest::mouseClick(pic, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_TRUE(log.isEmpty());
}

// One colour text and, when valid, the red, green and blue it must give.
struct ColorCase {
    const char *text;
    bool valid;
    int r, g, b;
};

// Lets gtest show the case by its text in failure messages.
void PrintTo(const ColorCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class ColorText : public ::testing::TestWithParam<ColorCase>
{
};

// Colour numbers hold red in the low byte: 8606523 is 0x83533B, so red 0x3B = 59, green 0x53 = 83,
// blue 0x83 = 131; &HE9D6CD gives red 0xCD = 205, green 214, blue 233. Valid colours must also
// come back unchanged through colorToNumber and colorFromNumber.
TEST_P(ColorText, RedIsTheLowByte)
{
    const ColorCase c = GetParam();
    const auto color = ui::colorFromText(QString::fromLatin1(c.text));
    ASSERT_EQ(color.has_value(), c.valid);
    if (c.valid) {
        EXPECT_EQ(color->red(), c.r);
        EXPECT_EQ(color->green(), c.g);
        EXPECT_EQ(color->blue(), c.b);
        EXPECT_EQ(ui::colorFromNumber(ui::colorToNumber(*color)), *color);
    }
}

// Valid: decimal, &H hex in either case, a trailing & and zero. Invalid: empty, a word, a bare &H,
// a negative and a value above &HFFFFFF such as &H1000000.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorText,
    ::testing::Values(ColorCase{"8606523", true, 59, 83, 131}, ColorCase{"&HE9D6CD", true, 205, 214, 233},
                      ColorCase{"&h000080", true, 128, 0, 0}, ColorCase{"&HFFFFFF", true, 255, 255, 255},
                      ColorCase{"&H00FF0000&", true, 0, 0, 255}, ColorCase{"0", true, 0, 0, 0},
                      ColorCase{"", false, 0, 0, 0}, ColorCase{"blue", false, 0, 0, 0},
                      ColorCase{"&H", false, 0, 0, 0}, ColorCase{"-5", false, 0, 0, 0},
                      ColorCase{"&H1000000", false, 0, 0, 0}));

// Colours set on a widget read back as set, and a tag is stored on the widget and read back.
TEST(Colors, WidgetEdge)
{
    QLineEdit edit;
    ui::setBackColor(&edit, *ui::colorFromText(QStringLiteral("&HE9D6CD")));
    ui::setForeColor(&edit, *ui::colorFromText(QStringLiteral("8606523")));
    EXPECT_EQ(ui::backColor(&edit), QColor(205, 214, 233));
    EXPECT_EQ(ui::foreColor(&edit), QColor(59, 83, 131));
    ui::setTag(&edit, QStringLiteral("fLight"));
    EXPECT_EQ(ui::tag(&edit), QStringLiteral("fLight"));
}

// designFont swaps a designed face for an installed one while keeping point size and weight.
// QFontInfo checks that the font actually resolved is that family and not a fallback, so the face
// must be installed. The other designed face is replaced too.
TEST(Fonts, DesignedFacesMapToInstalledFaces)
{
    const QFont arial = ui::designFont(QStringLiteral("Arial"), 27.75, true);
    EXPECT_EQ(arial.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"))
        << "fonts-liberation2 must be installed";
    EXPECT_DOUBLE_EQ(arial.pointSizeF(), 27.75);
    EXPECT_TRUE(arial.bold());
    const QFont sans = ui::designFont(QStringLiteral("MS Sans Serif"), 8.25);
    EXPECT_NE(sans.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(sans.pointSizeF(), 8.25);
}

} // namespace
