#pragma once

#include "platform/ui/Form.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;

// The help window: shows and edits the help page of one screen (the tblHelp row of the
// screen's name with the key "FORM"). The page is saved when the focus leaves its text or
// title for another control of the window.
class FormHelp : public ui::Form
{
    Q_OBJECT
public:
    FormHelp();

    void Form_Load() override;

    void GetHelpFields();
    void SaveHelp();

    QLineEdit *txtTitle;
    QPlainTextEdit *txtHelp;
    QFrame *Shape1;
    QLineEdit *txtFormName; // hidden: the screen whose page is shown
    QLineEdit *txtHelpID;   // hidden: the page row's key, "0" when there is none yet

private:
    void txtHelp_Validate(bool &cancel);
    void txtTitle_Validate(bool &cancel);
    void fitPage();
};
