// The shipped pictures of the program folder: each one the screens name is there, loads, and
// has the size of the control that shows it (15 twips a pixel).
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct Picture {
    const char *name;
    int width;
    int height;
};

// Picture buttons: each has its normal file and its pressed file ("_Over" before ".gif").
// The screens name the save picture both "btnsave" and "btnSave"; names are found regardless of case.
const Picture Buttons[] = {
    {"btnEnterAddresses", 169, 47},  {"btnManageMailLists", 169, 47}, {"btnPrintEnvelopes", 169, 47},
    {"btnPrintReports", 169, 47},    {"btnMainMenu", 169, 47},        {"btnCityLookups", 169, 47},
    {"btnSetupPrinter", 169, 47},    {"btnBackupRestore", 169, 47},   {"btnQuit", 169, 47},
    {"btnSave", 74, 30},             {"btnCancel", 74, 30},           {"btnDelete", 74, 30},
    {"btnAddNewHousehold", 80, 40},  {"btnAddNewMember", 80, 40},     {"btnAddNewList", 80, 40},
    {"btnAddALL", 80, 40},           {"btnRemoveALL", 80, 40},        {"btnPrevious", 74, 30},
    {"btnNext", 74, 30},             {"btnNudge", 80, 40},            {"btnModifyThisAddress", 80, 40},
    {"btnChangeFont", 80, 40},       {"btnSelectEnvelopes", 80, 40},  {"btnDeSelectEnvelopes", 80, 40},
    {"btnResetEnvelopes", 80, 40},   {"btnPrintSelectedEnvelopes", 80, 60},
    {"btnResetCounter", 80, 40},     {"btnPrintRSVPs", 168, 45},      {"btnResetRSVPCount", 168, 45},
    {"btnPreview", 74, 30},          {"btnPrint", 74, 30},            {"btnClose", 74, 30},
    {"btnResetBlue", 74, 30},        {"btnCloseBlue", 74, 30},
};

// Pictures shown stretched (backgrounds, logo) and the pictures drawn into screens.
const Picture Others[] = {
    {"VL.bmp", 802, 578},       {"VLSplash.bmp", 586, 302},  {"VLMenu.bmp", 623, 332},
    {"zedlogo.jpg", 330, 120},  {"Stamp.gif", 40, 46},       {"House.gif", 16, 16},
    {"GreenMan.gif", 16, 16},   {"RedGirl.gif", 16, 16},     {"HeadOfHouse.gif", 16, 16},
};

QImage Load(const QString &name)
{
    const QString path = StageDir() + QLatin1Char('/') + name;
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    return QImage(path);
}

void ExpectPicture(const QString &name, int width, int height)
{
    const QImage image = Load(name);
    ASSERT_FALSE(image.isNull()) << name.toStdString() << " does not load";
    EXPECT_EQ(image.width(), width) << name.toStdString();
    EXPECT_EQ(image.height(), height) << name.toStdString();
}

TEST(Pictures, EveryButtonHasANormalAndAPressedPictureOfItsSize)
{
    for (const Picture &b : Buttons) {
        const QString stem = QString::fromLatin1(b.name);
        ExpectPicture(stem + QStringLiteral(".gif"), b.width, b.height);
        ExpectPicture(stem + QStringLiteral("_Over.gif"), b.width, b.height);
        const QImage normal = Load(stem + QStringLiteral(".gif")).convertToFormat(QImage::Format_ARGB32);
        const QImage pressed = Load(stem + QStringLiteral("_Over.gif")).convertToFormat(QImage::Format_ARGB32);
        EXPECT_NE(normal, pressed) << stem.toStdString() << ": the pressed picture looks the same";
    }
}

TEST(Pictures, BackgroundsLogoAndScreenPicturesLoadInTheirSizes)
{
    for (const Picture &p : Others)
        ExpectPicture(QString::fromLatin1(p.name), p.width, p.height);
}

} // namespace
