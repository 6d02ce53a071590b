#pragma once

#include "platform/ui/Form.h"
#include "printout/basNudge.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui
{
class ArrowPad;
class Picture;
class PictureButton;
} // namespace ui

// The nudge screen: shifts the address and the return address of one envelope type of the
// current mail list in quarter-inch steps, on a half-scale mock-up of the envelope. Every step
// and Reset is stored at once. The print screen presets the options after showing it and hides
// itself; Close shows it again.
class Nudge : public ui::Form
{
    Q_OBJECT
public:
    Nudge();

    void Form_Load() override;
    void OptEnvelopeType_Click(int index);
    void optAddressType_Click(int index);
    void imgButtons_Click(int index);

    void ShowFields();
    void SetVisible(const QString &controlName, bool visible);
    void GetNudge();
    void GetPosition();
    // False when nothing could be stored: a box that is no number, or no row for the list.
    bool SetNudge();
    QString GetNudgeEnvelopeType() const;

    ui::Picture *imgBackGround0;
    ui::Picture *imgLogo;
    QWidget *shpShadow;
    ui::Picture *shpFace; // the drawn envelope face
    QLabel *lblReturnAddress;
    QLabel *lblAddress;
    QWidget *imgStamp;
    QWidget *FlapLine1;
    QWidget *FlapLine2;
    QWidget *Flap;
    QWidget *Flap1;
    std::array<QWidget *, 7> Line{}; // 1 to 6
    QWidget *pnlMove;
    QLabel *lblMove;
    ui::ArrowPad *Amove;
    ui::ArrowPad *Rmove;
    QLineEdit *txtAV;
    QLineEdit *txtRV;
    QLineEdit *txtAH;
    QLineEdit *txtRH;
    QGroupBox *fraEnvelopeType;
    std::array<QRadioButton *, 5> OptEnvelopeType{};
    std::array<QRadioButton *, 2> optAddressType{};
    std::array<ui::PictureButton *, 2> imgButtons{};
    QCheckBox *chkAddressCenter;
    QCheckBox *chkReturnCenter;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    basNudge::Part part() const;
    void step(QLineEdit *box, basNudge::Part part, bool positive);
    // Draws the face from the parts on show and the block of the part being nudged.
    void drawFace();
    // Where the labels may stand, pixels of the window; what a label's caption needs of its box;
    // where it draws its caption now, inches.
    QRect labelRoom() const;
    QSize captionSize(const QLabel *label) const;
    QRectF captionArea(const QLabel *label) const;

    // The labels' places, inches, and their designed sizes.
    QPointF m_addressAt;
    QPointF m_returnAt;
    QSize m_addressSize;
    QSize m_returnSize;
};
