/*
 * Sets up each mail-list screen test with a new list named Wedding and two households, Smith with
 * two heads and Jones with a daughter and a son, keeping the list id, household ids and member ids
 * in fields. The list's Changed column is cleared last, so a later true read by changedColumn
 * comes from the test's own steps. nodes turns a whole tree into one line of text for comparison.
 */
#pragma once

#include "GuestsFixture.h"

#include "platform/ui/DropDown.h"
#include "platform/ui/Picture.h"
#include "shell/NavigationBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace gueststest
{

using AddressData::Daughter;
using AddressData::Head;
using AddressData::Son;

class MailListsScreen : public MailListsTest
{
protected:
    void SetUp() override
    {
        MailListsTest::SetUp();
        list = AddressData::AddList(QStringLiteral("Wedding"));
        smith = household(QStringLiteral("Smith"), {{"John", Head}, {"Mary", Head}}, &smithMembers);
        jones = household(QStringLiteral("Jones"), {{"Ann", Daughter}, {"Bob", Son}}, &jonesMembers);
        data().execute(QStringLiteral("UPDATE tblMailList SET Changed = 0"));
    }

    long long listRows(const QString &table) const
    {
        return count(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE MailListID = ?"),
                     {list});
    }

    bool changedColumn() const
    {
        return data().queryValue(QStringLiteral("SELECT Changed FROM tblMailList WHERE MailListID = ?"), {list})
            .toBool();
    }

    std::int32_t list = 0;
    std::int32_t smith = 0, jones = 0;
    std::vector<std::int32_t> smithMembers, jonesMembers;
};

// A tree's nodes in order, each with its key, text and picture.
inline QString nodes(QTreeWidget *tree)
{
    // Builds member nodes still waiting, so a tree never opened reads the same as an opened one.
    buildMembers(tree);
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        out << ui::TreeView::nodeKey(*it) + QLatin1Char(':') + (*it)->text(0) + QLatin1Char(':') +
                   ui::TreeView::pictureKey(*it);
    return out.join(QLatin1Char(' '));
}

} // namespace gueststest
