#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

// The tips editor: browses and edits every row of the tips table through one recordset that
// it keeps while it is open.
class frmHelp : public ui::Form
{
    Q_OBJECT
public:
    frmHelp();

    void Form_Load() override;
    void Form_Unload() override;

    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void List1_Click();

    QLineEdit *txtFormName;
    QLineEdit *txtFieldName;
    QLineEdit *txtTitle;
    QPlainTextEdit *txtDescription;
    QLineEdit *txtID;
    QListWidget *List1;
    QPushButton *cmdFirst;
    QPushButton *cmdPrevious;
    QPushButton *cmdNext;
    QPushButton *cmdLast;
    QPushButton *cmdAdd;
    QPushButton *cmdSave;
    QPushButton *cmdDelete;

private:
    void ShowRecord();
    void FillList();
    bool onRow() const;

    db::Recordset rs;
};
