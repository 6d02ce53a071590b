#pragma once

// Input as the user gives it: clicks through the window (so focus rules and validation see
// them as they see a real pointer), keys to the focused widget, choices from open lists.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace userinput
{

// At the middle of the widget unless a point of it is given.
inline void click(QWidget *w, QPoint at = QPoint(-1, -1), Qt::KeyboardModifiers keys = {})
{
    if (at.x() < 0)
        at = w->rect().center();
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, keys, w->mapTo(w->window(), at));
}

// Press, release, double-click, release: what a real double-click delivers.
inline void doubleClick(QWidget *w, QPoint at)
{
    QWindow *window = w->window()->windowHandle();
    const QPoint p = w->mapTo(w->window(), at);
    QTest::mouseClick(window, Qt::LeftButton, {}, p);
    QTest::mouseDClick(window, Qt::LeftButton, {}, p);
}

// Keys as typed into the focused widget; letters outside ASCII as the text of their key.
inline void typeKeys(const QString &text)
{
    for (QChar ch : text) {
        QWidget *w = QApplication::focusWidget();
        if (ch.unicode() < 128)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A click into the box, its text selected and replaced by typing.
inline void typeInto(QLineEdit *box, const QString &text)
{
    click(box);
    box->selectAll();
    if (!box->text().isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    typeKeys(text);
}

inline void pressTab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Opens the list of the box by a click and goes to the row with that text by the arrow keys
// (a click on the open list so soon after opening it is taken for the opening click's end).
inline bool chooseFromList(QComboBox *box, const QString &text)
{
    const int row = box->findText(text);
    if (row < 0)
        return false;
    click(box);
    QAbstractItemView *view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    for (int at = view->currentIndex().row(); at != row; at += at < row ? 1 : -1)
        QTest::keyClick(view, at < row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    return box->currentIndex() == row;
}

} // namespace userinput
