#pragma once

#include "printscreen/PreviewLabel.h"
#include "printscreen/PrintTab.h"
#include "printscreen/basEnvelopeSettings.h"

#include <QString>
#include <array>
#include <cstdint>

class QFrame;

// The tab "Set Envelope Style": the style lists and the envelope size of the current type,
// and the preview of one household's address as the list's settings compose it, with the
// buttons that step through the list's households and open the nudge screen, the override
// editor and the address font.
class StyleTab : public PrintTab
{
    Q_OBJECT
public:
    explicit StyleTab(PrintContext &context, QWidget *parent = nullptr);
    void watchFocus(ui::FocusGuard &guard) override;

    // The nine lists of this tab, by choice; the reply card's and the return address's
    // justification stand on their own tabs and are null here.
    std::array<ui::DropDown *, basEnvelopeSettings::ChoiceCount> cbo{};
    std::array<QLabel *, basEnvelopeSettings::ChoiceCount> cboLabel{};
    QLabel *lblEnvelopeSize;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;

    // The preview.
    PreviewLabel *lblDisplayFont;
    QFrame *boxPosition;
    QLabel *lblIsModified;
    QLineEdit *txtRecord;
    // 0 previous, 1 next, 2 nudge, 3 modify this address, 4 address font.
    std::array<ui::PictureButton *, 5> imgMove{};

    void GetDisplayAddress(bool forLabel);
    // The preview text and the "Modified" mark of the previewed household.
    void ComposePreview();
    void SetRecordPosition();
    void PositionDisplayName();
    void imgMove_Click(int index);
    void ingMoveDown(bool pressed, int index);

    // The caption the preview was last given, as composed for a label.
    QString displayCaption() const { return m_caption; }

private:
    // The caption, its mark and, when a line of the household's envelope runs past an edge,
    // the picture that shows where.
    void setDisplayCaption(const QString &caption, bool modified, std::int32_t household = 0);

    QString m_caption;
    // The position's designed face, which a position of more than five digits steps down.
    double m_recordPoints = 0;
};
