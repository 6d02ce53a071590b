#pragma once

// What a user would see cut, crossed or unreadable on a window, measured with each widget's own
// font and style: texts wider or taller than their boxes (a drop-down's beside its arrow), a box
// left showing the end of its text, drop-down rows their closed box cannot show whole, choosers
// in a face below 8 points, controls standing over a neighbour (a box inside a framed label, a
// frame over a list, a chooser over a filled caption), headings wider than their columns,
// cells cut while the list leaves room unused (or anywhere in an open drop-down list, which can
// open as wide as its rows), rows lower than their face's accents and descenders, lists in a
// face stepped down from the one around them, controls reaching outside their parent, an "&"
// shown where a mnemonic was meant, texts crossed by another control, texts too faint on what
// lies behind them, like labels of one column in different sizes or one lighter than the
// others, option and tick marks small beside their texts, and controls standing on
// the lines (a frame, a rule) painted on a background picture. Walk() looks at a window on each of its pages and with the focus on
// each of its controls, as a user going through it would see it.

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace layoutcheck
{

enum class Kind {
    TextWider,    // a label, button, tick box, option, group title, chooser or display box
    TextTaller,   // the same, in height
    ShowsEnd,     // an edit box left showing the end of a text that does not fit
    HeadingWider, // a column heading wider than what is shown of its column
    CellCut,      // a list cell cut while the list leaves room unused at its right
    Outside,      // a control reaching outside its parent (or its window)
    Ampersand,    // an "&" shown where a mnemonic was meant
    Crossed,      // a text crossed or covered by another control
    Faint,        // a text too close in brightness to what lies behind it
    Uneven,       // one of a column of like labels (the steps of a screen) in a smaller size or lighter
    RowLower,     // a list row lower than the accents above capitals and the descenders of its face
    FaceSmaller,  // a list in a smaller face than what holds it (stepped down for all its rows)
    OnFrameLine,  // a control standing on a line painted on a background picture (its frame)
    RowCut,       // a row of a drop-down's list that its closed box cannot show whole
    FaceSmall,    // a chooser in a face below 8 points
    Overlaps,     // a control standing over another (not one that holds it)
    MarkSmall,    // an option's or tick box's mark small beside its text (not scaled with it)
};

QString KindName(Kind kind);

struct Finding {
    Kind kind;
    QString window;  // the window's object name
    QString control; // object names from the window down to the control
    QString text;    // the text concerned
    QString detail;  // by how much, or what crosses it
    QString state;   // where the walk saw it
};

QString Describe(const Finding &finding);
QStringList Describe(const std::vector<Finding> &findings);

// The window as it stands now. Only what is shown counts. A chooser's text shows whole beside
// its arrow, or cut with "…" and whole in its tooltip; every row of a drop-down's list shows
// whole in its closed box, but in the boxes named in `freeText` (a city), which only show
// their text from its start while the user is not in them.
std::vector<Finding> Check(QWidget *window, const QString &state = QString(), const QStringList &freeText = {});

struct WalkOptions {
    bool pages = true;  // every page of every tab widget and stacked widget
    bool focus = true;  // the focus given to each control that takes it from the keyboard
    bool popups = true; // the open list of each drop-down
    bool firstRows = true; // the first row of each list chosen by a click
    bool options = true;   // each option button chosen in turn, then the one chosen before
    QStringList freeText = {}; // drop-downs of free texts, as Check() takes them
};

// The window on each of its pages, with the focus on each of its controls, each drop-down open,
// each option chosen and the first row of each list chosen; a finding seen in several states is given once, with the first state that showed it.
// The pages are put back as they were.
std::vector<Finding> Walk(QWidget *window, const WalkOptions &options = WalkOptions());

} // namespace layoutcheck
