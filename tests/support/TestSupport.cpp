#include "support/TestSupport.h"

#include "store/BasVersions.h"
#include "store/basGlobal.h"
#include "store/basUtilities.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <stdexcept>

QString StageDir()
{
    return QStringLiteral(VL_STAGE_DIR);
}

TempAppFolder::TempAppFolder(Data data)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    if (data != Data::None) {
        if (!QFile::copy(StageDir() + QStringLiteral("/Data_Empty.mdb"), file(QStringLiteral("Data.mdb"))))
            throw std::runtime_error("cannot copy the empty data file");
        QFile::setPermissions(file(QStringLiteral("Data.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile::copy(StageDir() + QStringLiteral("/VLTips.mdb"), file(QStringLiteral("VLTips.mdb")));
    QFile::setPermissions(file(QStringLiteral("VLTips.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    basUtilities::SetAppFolderForTests(m_dir.path());
    if (data == Data::Upgraded)
        BasVersions::UpgradeDatabase();
}

TempAppFolder::~TempAppFolder()
{
    if (basGlobal::DataDb)
        basGlobal::DataDb->close();
    if (basGlobal::TipsDb)
        basGlobal::TipsDb->close();
    basUtilities::SetAppFolderForTests(QString());
}

bool ShowsWhole(QComboBox *combo, const QString &text)
{
    int field = 0;
    if (combo->isEditable()) {
        field = combo->lineEdit()->width() - 5;
    } else {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.frame = combo->hasFrame();
        field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).width() - 2;
    }
    return QFontMetrics(combo->font()).horizontalAdvance(text) <= field;
}
