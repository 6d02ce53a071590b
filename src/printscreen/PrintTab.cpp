#include "printscreen/PrintTab.h"

#include "platform/ui/Picture.h"
#include "printscreen/TabControls.h"
#include "shell/basNavigation.h"

#include <QLabel>

using namespace TabControls;

PrintTab::PrintTab(int index, PrintContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tabPage%1").arg(index));
    setMouseTracking(true);
    lblSelectList = place(label(this, QStringLiteral("Select List")), 240, 150, 1300, 300);
    lblSelectList->setObjectName(index == 0 ? QStringLiteral("lblSelectList")
                                            : QStringLiteral("lblSelectList%1").arg(index));
}

void PrintTab::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT tipRequested(QStringLiteral("FormPrintEnvelopes"));
    QWidget::mouseMoveEvent(event);
}

ui::PictureButton *PrintTab::commandButton(const char *array, int index, const CommandButton &c,
                                           const std::function<void()> &click)
{
    auto *b = place(new ui::PictureButton(this), c.left, c.top, c.width, c.height);
    b->setObjectName(basNavigation::ControlName(array, index));
    b->setPictures(picture(c.stem, false), picture(c.stem, true));
    b->setScaledContents(true);
    connect(b, &ui::Picture::Click, this, click);
    if (*c.tip) {
        const QString tip = QString::fromLatin1(c.tip);
        connect(b, &ui::Picture::MouseMove, this,
                [this, tip](int, int, int, int) { Q_EMIT tipRequested(tip); });
    }
    return b;
}
