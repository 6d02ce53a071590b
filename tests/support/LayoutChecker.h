#pragma once

// The layout check's measure of one window: what each control draws and where, and the
// findings of it. Its parts: the core (what is drawn, what crosses what, colours), the measures
// of texts in their boxes and lists, and the lines a background picture paints.

#include "support/LayoutCheck.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QAbstractScrollArea;
class QComboBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace layoutcheck
{

// A text as findings show it: one line, at most 80 characters.
QString plain(const QString &text);
// An "&" before a letter or digit at the start of a word: a mnemonic, not "Smith & Jones".
bool looksLikeMnemonic(const QString &text);
double luminance(QRgb c);
// What a fitted chooser shows of its text, cut with "…", and the face a chooser keeps at least.
inline const char *const kShownText = "vlShownText";
constexpr double kSmallestFace = 8;
// The least height of an option's or tick box's mark, in its face's pixel size.
constexpr double kSmallestMark = 0.8;

// A text as drawn: where, in window coordinates, and in which colour.
struct TextItem {
    QWidget *widget;
    QRect rect;
    QString text;
    QColor pen;
};

// What a control draws, for telling what it crosses.
enum class Role {
    Text,       // a frameless text: only the text counts
    Solid,      // draws over its whole box
    Outline,    // a frame and perhaps a text: only those count
    Background, // a picture, a panel or a container: behind what is placed on it
};

struct Drawn {
    QWidget *widget;
    Role role;
    QRegion region; // window coordinates
    bool fills;     // a background that paints its whole box
    int order;      // paint order, back to front
};

class Checker
{
public:
    Checker(QWidget *window, const QString &state, bool openList = false, const QStringList &freeText = {})
        : m_window(window), m_state(state), m_openList(openList), m_freeText(freeText)
    {
    }

    std::vector<Finding> run();

private:
    void number(QWidget *w, int &order);
    QRect box(const QWidget *w) const { return QRect(w->mapTo(m_window, QPoint(0, 0)), w->size()); }
    QRect toWindow(const QWidget *w, const QRect &r) const
    {
        return r.translated(w->mapTo(m_window, QPoint(0, 0)));
    }

    void add(Kind kind, const QWidget *w, const QString &text, const QString &detail);
    static Role role(const QWidget *w);
    void drawn(QWidget *w, Role r, const QRegion &region);
    static QRegion border(const QRect &r, int width);
    void outside(QWidget *w);
    void fits(QWidget *w, const QString &shownText, const QRect &text, const QRect &clip);
    void label(QLabel *l);
    void push(QPushButton *b);
    void option(QAbstractButton *b, bool check);
    void group(QGroupBox *g);
    static QRect textRoom(QComboBox *c);
    void chooserText(QComboBox *c, QWidget *holder, const QString &text);
    void combo(QComboBox *c);
    void rowsWhole(QComboBox *c);
    void overlaps();
    void edit(QLineEdit *e);
    // The line a text box draws its text on, in the box.
    static QRect editLine(const QLineEdit *e);
    void textBox(QAbstractScrollArea *box, const QString &text, bool readOnly);
    void header(QHeaderView *h);
    void cells(QAbstractItemView *v);
    void plainCells(QAbstractItemView *v);
    void rows(QAbstractItemView *v);
    void face(QAbstractItemView *v);
    void tabs(QTabBar *t);
    bool related(const QWidget *a, const QWidget *b) const;
    bool hidesBelow(const QWidget *text, const QWidget *below, const QRect &where) const;
    void crossings();
    std::vector<QRect> paintedLines(QLabel *picture) const;
    static std::vector<QRect> linesOf(const QImage &img);
    void frameLines();
    void series();
    void faint(const TextItem &t, const QImage &picture);

    // The contrast asked of large text; small text on screens here is held to the same.
    static constexpr double kLeastContrast = 3.0;

    QWidget *m_window;
    QString m_state;
    bool m_openList = false;
    QStringList m_freeText;
    QHash<const QWidget *, int> m_order;
    std::vector<TextItem> m_texts;
    std::vector<Drawn> m_drawn;
    std::vector<Finding> m_found;
};

} // namespace layoutcheck
