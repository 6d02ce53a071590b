#include "support/PlaceholderScreen.h"

#include "platform/ui/Picture.h"
#include "shell/NavigationBar.h"
#include "store/basGlobal.h"

#include <QLabel>

PlaceholderScreen::PlaceholderScreen(const QString &name, const QString &captionSuffix)
    : ui::Form(name), m_captionSuffix(captionSuffix), m_caption(new QLabel(this))
{
    setDesignSize(9000, 6000);
    auto *background = place(new ui::Picture(this), 0, 0, 9000, 6000);
    background->setObjectName(QStringLiteral("imgBackGround0"));
    place(m_caption, 240, 240, 5500, 400);
    m_caption->setFont(ui::designFont(QStringLiteral("Arial"), 14, true));
    // The task screens' navigation bar, so the stand-ins lead back to the menu.
    auto *bar = new NavigationBar(this, NavigationBar::rightEdge(9000));
    bar->attachBackground(background);
}

void PlaceholderScreen::Form_Load()
{
    setWindowTitle(basGlobal::AppTitle + m_captionSuffix);
    // The caption reads the title back, so it shows the whole title.
    m_caption->setText(windowTitle());
}
