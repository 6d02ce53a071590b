#include "platform/ui/Form.h"
#include "platform/ui/Resizer.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// A screen of 400 x 300 pixels with a resizer: a tab control whose bar has a face and a style
// sheet of its own, a list on its first page and a button on its second, and, on the window
// above the page, a frame that ends two pixels above the list; three caption buttons in the
// top right corner that keep their design; an option and a tick box.
class Screen : public ui::Form
{
public:
    Screen() : ui::Form(QStringLiteral("Screen"))
    {
        setDesignSize(6000, 4500);
        tabs = new QTabWidget(this);
        tabs->setGeometry(10, 30, 380, 260);
        QFont bar = tabs->tabBar()->font();
        bar.setPointSizeF(12);
        tabs->tabBar()->setFont(bar);
        tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
        page = new QWidget;
        tabs->addTab(page, QStringLiteral("One"));
        second = new QWidget;
        tabs->addTab(second, QStringLiteral("Two"));
        list = new QListWidget(page);
        list->setGeometry(10, 40, 200, 150);
        other = new QPushButton(QStringLiteral("Reset"), second);
        other->setGeometry(20, 60, 90, 30);
        frame = new QGroupBox(this);
        for (int i = 0; i < 3; ++i) {
            caption[i] = new QPushButton(this);
            caption[i]->setObjectName(QStringLiteral("cmdSize(%1)").arg(i));
            caption[i]->setGeometry(400 - 30 - 19 - (2 - i) * 21, 9, 19, 18);
        }
        option = new QRadioButton(QStringLiteral("Printed"), this);
        option->setGeometry(230, 240, 120, 20);
        tick = new QCheckBox(QStringLiteral("Centred"), this);
        tick->setGeometry(230, 265, 120, 20);
        resizer = new ui::Resizer(this);
        resizer->ResizeControl = [](QWidget *control, ui::ResizeSettings &settings) {
            settings.keepDesign = control->objectName().startsWith(QLatin1String("cmdSize("));
        };
    }

    // The frame placed once the page stands where its tab control lays it out.
    void placeFrame(int listTopInWindow) { frame->setGeometry(240, 40, 140, listTopInWindow - 2 - 40); }

    QRect inWindow(const QWidget *w) const { return QRect(w->mapTo(this, QPoint(0, 0)), w->size()); }

    QTabWidget *tabs;
    QWidget *page, *second;
    QListWidget *list;
    QPushButton *other;
    QGroupBox *frame;
    QPushButton *caption[3];
    QRadioButton *option;
    QCheckBox *tick;
    ui::Resizer *resizer;
};

void showAndWait(QWidget *w)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

// Resized, and the tab control's later layout of its pages settled.
void resizeTo(Screen &s, QSize size)
{
    s.resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.size() == size; }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The list's place in the window at the design, where the frame is put beside it.
QRect designedList()
{
    Screen s;
    showAndWait(&s);
    return s.inWindow(s.list);
}

void expectScaled(const QRect &now, const QRect &designed, double sx, double sy)
{
    EXPECT_NEAR(now.left(), designed.left() * sx, 1.0);
    EXPECT_NEAR(now.top(), designed.top() * sy, 1.0);
    EXPECT_NEAR(now.right() + 1, (designed.right() + 1) * sx, 1.0);
    EXPECT_NEAR(now.bottom() + 1, (designed.bottom() + 1) * sy, 1.0);
}

// Wider by 1.3 and higher by 1.5: faces grow by 1.3, so the tab bar grows less than the
// window's height and the page starts higher than in the window's proportions.
const QSize kLarger(520, 450);
constexpr double kSx = 1.3, kSy = 1.5;

TEST(Resizer, ControlsOnAPageKeepTheirPlaceInTheWindowWhateverTheTabBarTakes)
{
    const QRect designed = designedList();
    struct Way {
        const char *name;
        bool shownFirst; // shown at the design, then resized; or resized before it is shown
    };
    for (const Way way : {Way{"resized once shown", true}, Way{"resized before it is shown", false}}) {
        SCOPED_TRACE(way.name);
        Screen s;
        s.placeFrame(designed.top());
        const QRect frame = s.frame->geometry();
        if (way.shownFirst)
            showAndWait(&s);
        resizeTo(s, kLarger);
        if (!way.shownFirst)
            showAndWait(&s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(s.inWindow(s.list).top() - designed.top() * kSy) <= 1; }))
            << "the list stands at " << s.inWindow(s.list).top() << ", not " << designed.top() * kSy;
        expectScaled(s.inWindow(s.list), designed, kSx, kSy);
        expectScaled(s.frame->geometry(), frame, kSx, kSy);
        EXPECT_FALSE(s.frame->geometry().intersects(s.inWindow(s.list))) << "the frame over the list";

        // The other page shown while larger, the first again, and back at the design: both
        // pages' controls where they were designed.
        s.tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();
        s.tabs->setCurrentIndex(0);
        resizeTo(s, QSize(400, 300));
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.inWindow(s.list) == designed; }));
        EXPECT_EQ(s.list->geometry(), QRect(10, 40, 200, 150));
        EXPECT_EQ(s.other->geometry(), QRect(20, 60, 90, 30));
        EXPECT_EQ(s.frame->geometry(), frame);
    }
}

TEST(Resizer, ACodeMoveOfAPageControlWhileLargerIsKeptAsItsDesign)
{
    const QRect designed = designedList();
    Screen s;
    showAndWait(&s);
    resizeTo(s, kLarger);
    // Moved 20 pixels right in the scale shown: 20 / 1.3 at the design, whatever the page's place.
    s.list->move(s.list->x() + 20, s.list->y());
    resizeTo(s, QSize(400, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.inWindow(s.list).top() == designed.top(); }));
    EXPECT_NEAR(s.list->x(), 10 + 20 / kSx, 1.0);
    EXPECT_EQ(s.list->y(), 40);
    EXPECT_EQ(s.list->size(), QSize(200, 150));
}

TEST(Resizer, MarksOfOptionsAndTickBoxesGrowWithTheirFaces)
{
    Screen s;
    showAndWait(&s);
    QStyle *plain = QApplication::style();
    const struct {
        QAbstractButton *button;
        QStyle::PixelMetric width, height;
    } marks[] = {{s.option, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_ExclusiveIndicatorHeight},
                 {s.tick, QStyle::PM_IndicatorWidth, QStyle::PM_IndicatorHeight}};
    for (const QSize size : {QSize(600, 450), QSize(400, 300)}) {
        resizeTo(s, size);
        const double scale = size.width() / 400.0;
        for (const auto &m : marks) {
            SCOPED_TRACE(m.button->text().toStdString() + " at " + std::to_string(size.width()));
            for (QStyle::PixelMetric metric : {m.width, m.height})
                EXPECT_EQ(m.button->style()->pixelMetric(metric, nullptr, m.button),
                          std::lround(plain->pixelMetric(metric, nullptr, m.button) * scale));
        }
    }
}

TEST(Resizer, ControlsThatKeepTheirDesignStayTogetherOffTheirCorner)
{
    Screen s;
    showAndWait(&s);
    resizeTo(s, kLarger);
    // The nearest to the right edge keeps its 30 pixels in the window's scale, the top 9 too;
    // the others keep their places beside it and every one its size.
    EXPECT_EQ(s.width() - (s.caption[2]->geometry().right() + 1), std::lround(30 * kSx));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.caption[i]->size(), QSize(19, 18));
        EXPECT_EQ(s.caption[i]->y(), std::lround(9 * kSy));
        if (i > 0) {
            EXPECT_EQ(s.caption[i]->x() - s.caption[i - 1]->x(), 21);
        }
    }
    resizeTo(s, QSize(400, 300));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.caption[i]->geometry(), QRect(400 - 30 - 19 - (2 - i) * 21, 9, 19, 18));
}

} // namespace
