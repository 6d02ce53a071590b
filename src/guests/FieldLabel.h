#pragma once

#include <QLabel>

// The caption of an entry field, bold while its field has the focus. The face is wider in
// bold than the design allowed for, so the caption never loses a letter: its box grows into
// the room its neighbours leave, and where that is not enough its bold face steps down until
// the caption fits.
class FieldLabel : public QLabel
{
    Q_OBJECT
public:
    FieldLabel(const QString &caption, QWidget *parent);

    // Lets a right-aligned caption's box grow to its left by up to that many pixels, as far as
    // its bold face needs; the caption itself stays where it stands.
    void growLeftInto(int room);
    void setBold(bool bold);

private:
    double m_points; // the designed size; 0 or less for a face sized in pixels
};
