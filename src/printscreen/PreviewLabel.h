#pragma once

#include <QImage>
#include <QLabel>

// The preview of the address: its caption in the list's address font, as a label shows it.
// When a line of the envelope runs past an edge, it shows instead the picture of the address
// as it prints with the crossing marked; the caption stays its text.
class PreviewLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PreviewLabel(QWidget *parent = nullptr);

    // The picture of the crossing (drawn at devicePixelRatio pixels per design pixel), or a
    // null image when every line fits.
    void setCrossings(const QImage &picture);
    const QImage &crossings() const { return m_crossings; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_crossings;
};
