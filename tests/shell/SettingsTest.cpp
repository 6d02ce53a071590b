/*
 * Tests the settings reader and how forms are coloured from the settings. Each ReadIniTest case
 * writes its own AppInfo.ini into a fresh temporary folder, so ReadIni and LoadAppSettings see
 * only that text. LoadAppSettings fills the basGlobal title and colour strings. SetFormColors then
 * paints a ColouredForm by widget kind and tag. The colouring cases call LoadAppSettings first, so
 * the globals hold that case's values when SetFormColors runs. The picture cases also save small
 * image files beside the settings, so backgrounds and a logo can be found for each screen name.
 */
#include "platform/ui/Colors.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TreeView.h"
#include "shell/basFormColors.h"
#include "shell/basReadINI.h"
#include "store/basGlobal.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{

// The ASSERT only ends this helper when the open fails; the calling test goes on, and its later
// checks then fail for lack of the file.
void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class ReadIniTest : public ::testing::Test
{
protected:
    // Always writes the name AppInfo.ini in the case's folder, the file that ReadIni reads when it
    // is given an empty path, and returns that path.
    QString ini(const QByteArray &text)
    {
        const QString path = folder.file(QStringLiteral("AppInfo.ini"));
        writeText(path, text);
        return path;
    }
    // Passes an empty path, so the program folder's AppInfo.ini is read, and "default" as the
    // fallback, so a section or key that is not found shows up as that text in the table below.
    QString read(const char *section, const char *key, const char *def = "default")
    {
        return basReadINI::ReadIni(QString::fromUtf8(section), QString::fromUtf8(key), QString(),
                                   QString::fromUtf8(def));
    }
    // gtest builds a new fixture for every case, so each case gets an empty folder of its own made
    // with Data::None.
    TempAppFolder folder{TempAppFolder::Data::None};
};

TEST_F(ReadIniTest, ExactSectionsAndKeys)
{
    // CRLF line ends, a comment line that names a key, a key whose name ends with another key's
    // name, a padded value and a value holding "=" give each row below one matching rule to check.
    ini("[Application Name]\r\n"
        "AppTitle=Our Wedding\r\n"
        "[Our Wedding]\r\n"
        "; Menu pictures are listed below\r\n"
        "SplashBackgroundPic=splash.jpg\r\n"
        "BackgroundPic=back.jpg\r\n"
        "Menu=menu.jpg\r\n"
        "Padded= two words \r\n"
        "Equation=a=b\r\n"
        "[Other]\r\n"
        "LogoName=other.jpg\r\n");
    // One lookup per row; expected is the whole text ReadIni must return, and "default" means not
    // found.
    struct Case {
        const char *section;
        const char *key;
        const char *expected;
    } cases[] = {
        {"Application Name", "AppTitle", "Our Wedding"},
        {"Our Wedding", "BackgroundPic", "back.jpg"}, // not the splash key that contains it
        {"Our Wedding", "SplashBackgroundPic", "splash.jpg"},
        {"Our Wedding", "Menu", "menu.jpg"},      // not the comment that names it
        {"Our Wedding", "Padded", " two words "}, // the value is not trimmed
        {"Our Wedding", "Equation", "a=b"},       // after the first "="
        {"Our Wedding", "LogoName", "default"},   // only in a later section
        {"Our", "Menu", "default"},               // a section is named whole
        {"our wedding", "Menu", "default"},       // letter case counts
        {"Our Wedding", "menu", "default"},
        {"Missing", "AppTitle", "default"},
    };
    // The streamed section and key name the failing row in gtest's message.
    for (const Case &c : cases)
        EXPECT_EQ(read(c.section, c.key), QString::fromUtf8(c.expected)) << c.section << " / " << c.key;
}

TEST_F(ReadIniTest, MissingFileLastLineSectionAndOwnPath)
{
    // Before ini() runs the folder has no AppInfo.ini, so the given default comes back.
    EXPECT_EQ(read("Application Name", "AppTitle", "Vowlist"), QStringLiteral("Vowlist"));
    // The key here comes before any section, and the section header is the last line, with no line
    // break and no keys, so AppTitle is found in neither place.
    ini("AppTitle=Stray\n[Application Name]");
    EXPECT_EQ(read("Application Name", "AppTitle", "Vowlist"), QStringLiteral("Vowlist"));
    // A second identical read gives the same answer, so the failed lookup left nothing behind that
    // changes the next one.
    EXPECT_EQ(read("Application Name", "AppTitle", "Vowlist"), QStringLiteral("Vowlist"))
        << "reads again normally";
    // When a path is given, that file is read instead of AppInfo.ini. The default is empty here
    // because the key is found.
    const QString other = folder.file(QStringLiteral("other.ini"));
    writeText(other, "[S]\nK=v\n");
    EXPECT_EQ(basReadINI::ReadIni(QStringLiteral("S"), QStringLiteral("K"), other, QString()),
              QStringLiteral("v"));
}

TEST_F(ReadIniTest, LoadAppSettingsDefaults)
{
    // The folder has no AppInfo.ini, so every value comes from the built-in defaults: the title
    // Vowlist and colour texts written either as "&H" hex or as plain decimal.
    basReadINI::LoadAppSettings();
    // The title goes both into the global and into the UI's application title.
    EXPECT_EQ(basGlobal::AppTitle, QStringLiteral("Vowlist"));
    EXPECT_EQ(ui::ApplicationTitle(), QStringLiteral("Vowlist"));
    // Not the toolkit's display name: that would be added to the end of every window title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    // colorFromText reads the low byte as red. The default "&HE9D6CD" gives red CD=205, green
    // D6=214 and blue E9=233. The decimal 8606523 is 0x83533B, which gives 59, 83 and 131 in the
    // same way.
    EXPECT_EQ(*ui::colorFromText(basGlobal::LightColor), QColor(205, 214, 233));
    EXPECT_EQ(*ui::colorFromText(basGlobal::DarkColor), QColor(59, 83, 131));
    EXPECT_EQ(*ui::colorFromText(basGlobal::EnterBackColor), QColor(255, 255, 255));
    // These three are checked as stored strings and are not parsed.
    EXPECT_EQ(basGlobal::ExitBackColor, QStringLiteral("&HE9D6CD"));
    EXPECT_EQ(basGlobal::ExitForeColor, QStringLiteral("8606523"));
    EXPECT_EQ(basGlobal::EnterForeColor, QStringLiteral("8606523"));
}

TEST_F(ReadIniTest, LoadAppSettingsTakesTheTitlesSection)
{
    // AppTitle keeps its leading space, so the colours come from the section named " Spaced". The
    // [Vowlist] section, named like the default title, is not read.
    ini("[Application Name]\nAppTitle= Spaced\n[ Spaced]\nLight=255\nDark=&HFF0000\n[Vowlist]\nLight=0\n");
    basReadINI::LoadAppSettings();
    EXPECT_EQ(basGlobal::AppTitle, QStringLiteral(" Spaced"));
    EXPECT_EQ(basGlobal::LightColor, QStringLiteral("255"));
    EXPECT_EQ(basGlobal::DarkColor, QStringLiteral("&HFF0000"));
    // A key that is missing from the chosen section keeps its built-in default.
    EXPECT_EQ(basGlobal::ExitBackColor, QStringLiteral("&HE9D6CD"));

    // The title is Named and no section has that name, so every colour falls back to its default.
    ini("[Application Name]\nAppTitle=Named\n[Vowlist]\nLight=0\n");
    basReadINI::LoadAppSettings();
    EXPECT_EQ(basGlobal::LightColor, QStringLiteral("&HE9D6CD"))
        << "a section named otherwise gives the defaults";
    // The application title is global and outlives the case, so it is cleared here after
    // LoadAppSettings set it.
    ui::SetApplicationTitle(QString());
}

// Holds one widget of each kind that SetFormColors treats differently. The tag set by ui::setTag
// picks the role: "fLight" swaps light and dark, and "None" keeps a label's colours.
class ColouredForm : public ui::Form
{
public:
    ColouredForm(const QString &name) : ui::Form(name)
    {
        imgBackGround0 = new ui::Picture(this);
        imgBackGround0->setObjectName(QStringLiteral("imgBackGround0"));
        imgBackGround0->hide();
        imgLogo = new ui::Picture(this);
        imgLogo->setObjectName(QStringLiteral("imgLogo"));
        plain = new QLineEdit(this);
        light = new QLineEdit(this);
        ui::setTag(light, QStringLiteral("fLight"));
        none = new QLabel(this);
        ui::setTag(none, QStringLiteral("None"));
        frame = new QGroupBox(this);
        ui::setTag(frame, QStringLiteral("None"));
        tick = new QCheckBox(this);
        box = new ui::DropDown(this);
        button = new QPushButton(this);
        tree = new ui::TreeView(this);
    }
    ui::Picture *imgBackGround0, *imgLogo;
    QLineEdit *plain, *light;
    QLabel *none;
    QGroupBox *frame;
    QCheckBox *tick;
    ui::DropDown *box;
    QPushButton *button;
    ui::TreeView *tree;
};

// Saves a 4x4 one-colour PNG under the given name and returns its path. The checks compare only
// paths, so the bytes need not match a .bmp or .jpg extension.
QString picture(const TempAppFolder &folder, const char *name, const QColor &c)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(c);
    const QString path = folder.file(QString::fromLatin1(name));
    img.save(path, "PNG");
    return path;
}

TEST_F(ReadIniTest, SetFormColorsByKindAndTag)
{
    // The folder has no AppInfo.ini, so the default colours apply: light 205,214,233 and dark
    // 59,83,131.
    basReadINI::LoadAppSettings();
    ColouredForm form(QStringLiteral("EnterAddresses"));
    // These colours are taken before colouring, for the widgets that are expected to keep theirs.
    const QColor buttonBefore = ui::backColor(form.button);
    const QColor noneBefore = ui::foreColor(form.none);
    const QPalette treeBefore = form.tree->palette();
    basFormColors::SetFormColors(&form);
    const QColor light(205, 214, 233), dark(59, 83, 131);
    // A plain edit gets a light background and dark text; the "fLight" edit gets the reverse.
    EXPECT_EQ(ui::backColor(form.plain), light);
    EXPECT_EQ(ui::foreColor(form.plain), dark);
    EXPECT_EQ(ui::backColor(form.light), dark);
    EXPECT_EQ(ui::foreColor(form.light), light);
    // The "None" label keeps its text colour, yet the "None" group box below still gets the dark
    // window colour, so the tag counts for only some kinds of widget.
    EXPECT_EQ(ui::foreColor(form.none), noneBefore);
    EXPECT_EQ(form.frame->palette().color(QPalette::Window), dark)
        << "a frame takes the dark colour whatever its tag";
    EXPECT_EQ(form.tick->palette().color(QPalette::Window), dark);
    // A DropDown is coloured through the combo box inside it.
    EXPECT_EQ(ui::backColor(form.box->comboBox()), light);
    // Buttons and tree views keep the colours they had before.
    EXPECT_EQ(ui::backColor(form.button), buttonBefore);
    EXPECT_EQ(form.tree->palette(), treeBefore) << "trees keep their colours";
    EXPECT_TRUE(form.imgBackGround0->isVisibleTo(&form));
}

TEST_F(ReadIniTest, SetFormColorsPicturesByScreenAndBadColoursPassedOver)
{
    // All images are written first. The settings name only splash.png and menu.png, yet VL.bmp and
    // zedlogo.jpg are expected as the fallback background and as the logo.
    picture(folder, "VL.bmp", Qt::red);
    picture(folder, "splash.png", Qt::green);
    picture(folder, "menu.png", Qt::blue);
    picture(folder, "zedlogo.jpg", Qt::white);
    // "pink" is not a number, so the light colour is not applied. Dark is not given, so the
    // default dark text colour still applies.
    ini("[Application Name]\nAppTitle=T\n[T]\nSplashBackgroundPic=splash.png\nMenu=menu.png\nLight=pink\n");
    basReadINI::LoadAppSettings();
    struct Case {
        const char *screen;
        const char *background;
    } cases[] = {
        {"Splash", "splash.png"}, {"CityMaint", "splash.png"}, {"Menu", "menu.png"}, {"MailLists", "VL.bmp"}};
    // Splash and CityMaint both get the splash picture, Menu gets the menu picture, and MailLists,
    // which has no entry, gets VL.bmp.
    for (const Case &c : cases) {
        ColouredForm form(QString::fromLatin1(c.screen));
        const QColor before = ui::backColor(form.plain);
        basFormColors::SetFormColors(&form);
        EXPECT_EQ(form.imgBackGround0->picturePath(), folder.file(QString::fromLatin1(c.background)))
            << c.screen;
        EXPECT_EQ(form.imgLogo->picturePath(), folder.file(QStringLiteral("zedlogo.jpg")));
        EXPECT_EQ(ui::backColor(form.plain), before)
            << "a colour that is not a number leaves the designed colour";
        EXPECT_EQ(ui::foreColor(form.plain), QColor(59, 83, 131));
    }
    // Once menu.png is gone, the Menu screen's background path stays empty; it does not fall back
    // to VL.bmp.
    QFile::remove(folder.file(QStringLiteral("menu.png")));
    ColouredForm menu(QStringLiteral("Menu"));
    basFormColors::SetFormColors(&menu);
    EXPECT_TRUE(menu.imgBackGround0->picturePath().isEmpty()) << "a missing picture leaves the designed one";
}

} // namespace
