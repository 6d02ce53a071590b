#pragma once

#include <QTextEdit>

// The tips box of the main menu and the task screens: a borderless multi-line box of centred
// bold text.
class TipsBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit TipsBox(QWidget *parent = nullptr);

    // Lines may be separated by CR LF.
    void setText(const QString &text);
    // What the box shows, lines separated by CR LF.
    QString text() const;
};
