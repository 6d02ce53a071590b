/*
 * Wraps a print preview widget in a page viewer whose toolbar, page label and window-wide keys
 * drive zoom and navigation over the pages a shared ReportDocument draws. setReportSource gives
 * the preview's printer the report's page layout. ViewReport then has the preview ask for its
 * pages through paintRequested, which draws them with ReportDocument::paint. Navigation reads each
 * page's rectangle out of the preview's inner graphics view, so the current page is the one
 * filling most of the viewport. Every move ends in updatePageLabel.
 */
#include "platform/report/ReportViewer.h"

#include "platform/print/PrinterBackend.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/MessageService.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QShortcut>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace report
{

namespace
{
// The values zoom() takes from the buttons; any other value falls to fitting the whole page.
enum Zoom { ZoomIn, ZoomOut, FitWidth, FitPage };
} // namespace

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent)
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat); // laid out only; never sent anywhere
    // Full page puts the painter's origin at the paper's corner rather than at the printable
    // area's.
    m_printer->setFullPage(true);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    // Makes a flat toolbar button, stores it in the given member and adds it to the bar, so the
    // order of the calls below is the order on screen.
    auto button = [this, bar](QToolButton *&b, const QString &name, const QString &text, const QString &tip) {
        b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        bar->addWidget(b);
    };
    button(btnPrint, QStringLiteral("btnPrint"), QStringLiteral("Print"), QStringLiteral("Print the report"));
    bar->addSpacing(16);
    button(btnFirst, QStringLiteral("btnFirst"), QStringLiteral("|<"), QStringLiteral("First page"));
    button(btnPrevious, QStringLiteral("btnPrevious"), QStringLiteral("<"), QStringLiteral("Previous page"));
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setMinimumWidth(110);
    lblPage->setAlignment(Qt::AlignCenter);
    bar->addWidget(lblPage);
    button(btnNext, QStringLiteral("btnNext"), QStringLiteral(">"), QStringLiteral("Next page"));
    button(btnLast, QStringLiteral("btnLast"), QStringLiteral(">|"), QStringLiteral("Last page"));
    bar->addSpacing(16);
    button(btnZoomOut, QStringLiteral("btnZoomOut"), QStringLiteral("-"), QStringLiteral("Zoom out"));
    button(btnZoomIn, QStringLiteral("btnZoomIn"), QStringLiteral("+"), QStringLiteral("Zoom in"));
    button(btnFitWidth, QStringLiteral("btnFitWidth"), QStringLiteral("Page width"),
           QStringLiteral("Zoom to the width of the page"));
    button(btnFitPage, QStringLiteral("btnFitPage"), QStringLiteral("Whole page"),
           QStringLiteral("Zoom to the whole page"));
    bar->addStretch(1);

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintRequested);
    // Queued, so the label is worked out once control is back in the event loop and the preview
    // has finished the change it announced, not midway through it.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::updatePageLabel,
            Qt::QueuedConnection);
    // Where no scrolling view is found, currentPage falls back to the preview's own page, goToPage
    // skips placing the page and the keys do nothing.
    m_view = m_preview->findChild<QAbstractScrollArea *>();
    if (m_view) {
        m_view->setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(m_view);
        // Scrolling or zooming into another page moves the page label too.
        for (QScrollBar *bar : {m_view->verticalScrollBar(), m_view->horizontalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, &ReportViewer::updatePageLabel, Qt::QueuedConnection);
            connect(bar, &QScrollBar::rangeChanged, this, &ReportViewer::updatePageLabel, Qt::QueuedConnection);
        }
    }
    // The keys work wherever the focus is in the viewer's window, the toolbar's buttons too.
    const struct {
        QKeySequence keys;
        int key;
    } keys[] = {
        {QKeySequence(Qt::Key_PageDown), Qt::Key_PageDown},
        {QKeySequence(Qt::Key_PageUp), Qt::Key_PageUp},
        {QKeySequence(Qt::Key_Home), Qt::Key_Home},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), Qt::Key_Home},
        {QKeySequence(Qt::Key_End), Qt::Key_End},
        {QKeySequence(Qt::CTRL | Qt::Key_End), Qt::Key_End},
        {QKeySequence(Qt::Key_Down), Qt::Key_Down},
        {QKeySequence(Qt::Key_Up), Qt::Key_Up},
        {QKeySequence(Qt::Key_Left), Qt::Key_Left},
        {QKeySequence(Qt::Key_Right), Qt::Key_Right},
    };
    // Each shortcut hands its key to pageKey, with Ctrl+Home and Ctrl+End passed as plain Home and
    // End; auto-repeat lets a held key keep paging.
    for (const auto &k : keys) {
        auto *shortcut = new QShortcut(k.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, this, [this, key = k.key] { pageKey(key); });
    }
    connect(btnPrint, &QToolButton::clicked, this, &ReportViewer::printReport);
    connect(btnFirst, &QToolButton::clicked, this, [this] { goToPage(1); });
    connect(btnPrevious, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(btnNext, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(btnLast, &QToolButton::clicked, this, [this] { goToPage(pageCount()); });
    connect(btnZoomIn, &QToolButton::clicked, this, [this] { zoom(ZoomIn); });
    connect(btnZoomOut, &QToolButton::clicked, this, [this] { zoom(ZoomOut); });
    connect(btnFitWidth, &QToolButton::clicked, this, [this] { zoom(FitWidth); });
    connect(btnFitPage, &QToolButton::clicked, this, [this] { zoom(FitPage); });
    updatePageLabel();
}

ReportViewer::~ReportViewer() = default;

// A null document is stored as given and leaves the printer's layout as it was; paintRequested
// then draws nothing. The layout must be set before ViewReport, since the preview lays its pages
// out on it.
void ReportViewer::setReportSource(std::shared_ptr<const ReportDocument> document)
{
    m_document = std::move(document);
    if (m_document) {
        const PageSetup &page = m_document->pageSetup();
        m_printer->setPageLayout(page.layout());
        m_printer->setDocName(m_document->title());
    }
}

void ReportViewer::ViewReport()
{
    // updatePreview calls paintRequested for the pages, so IsBusy reports true for exactly that
    // span.
    m_busy = true;
    m_preview->updatePreview();
    m_busy = false;
    updatePageLabel();
}

void ReportViewer::ShowFirstPage()
{
    zoom(FitWidth);
    goToPage(1);
    if (m_view)
        m_view->setFocus();
}

// Each top-level item of the preview's scene is taken as a page, ordered by top edge and then by
// left edge, so page 1 is the highest and, within a row, the leftmost.
std::vector<QRect> ReportViewer::pageRects() const
{
    std::vector<QRect> out;
    auto *view = qobject_cast<QGraphicsView *>(m_view);
    if (!view || !view->scene())
        return out;
    std::vector<QRectF> pages;
    for (const QGraphicsItem *item : view->scene()->items())
        if (!item->parentItem())
            pages.push_back(item->sceneBoundingRect());
    std::sort(pages.begin(), pages.end(), [](const QRectF &a, const QRectF &b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    for (const QRectF &r : pages)
        out.push_back(view->mapFromScene(r).boundingRect());
    return out;
}

int ReportViewer::currentPage() const
{
    // The page the view shows most of; of two shown alike, the first.
    const std::vector<QRect> pages = pageRects();
    // When the scene's items do not match the page count one to one, they cannot be taken as
    // pages, and the preview's own current page is used.
    if (pages.empty() || int(pages.size()) != pageCount())
        return m_preview->currentPage();
    const QRect shown = m_view->viewport()->rect();
    int best = 1;
    long long most = -1;
    // Example: in an 800 by 600 viewport showing 200 rows of page 1 and 400 of page 2, the areas
    // are 160000 and 320000, so page 2 is current. most starts at -1 so that page 1 wins when no
    // page is in view.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QRect part = pages[i] & shown;
        const long long area = part.isEmpty() ? 0 : (long long)part.width() * part.height();
        if (area > most) {
            most = area;
            best = int(i) + 1;
        }
    }
    return best;
}

void ReportViewer::showPage(int page)
{
    const std::vector<QRect> pages = pageRects();
    if (page < 1 || page > int(pages.size()))
        return;
    // A page that fits the view stands in its middle; a taller one shows from its top.
    const QRect r = pages[std::size_t(page - 1)];
    const QRect shown = m_view->viewport()->rect();
    QScrollBar *bar = m_view->verticalScrollBar();
    // Example: in a 600-pixel-high viewport, a 500-pixel page centred at 900 scrolls by 900 - 300
    // = 600 and ends up centred, while an 1100-pixel page whose top is at 700 scrolls by 700. The
    // scroll bar clamps any value past its range.
    const int by = r.height() <= shown.height() ? r.center().y() - shown.center().y() : r.top() - shown.top();
    bar->setValue(bar->value() + by);
    // A page wider than the view keeps its horizontal position.
    if (r.width() <= shown.width()) {
        QScrollBar *across = m_view->horizontalScrollBar();
        across->setValue(across->value() + r.center().x() - shown.center().x());
    }
}

void ReportViewer::zoom(int how)
{
    // Read before the zoom changes the layout, since afterwards another page may fill most of the
    // view.
    const int page = currentPage();
    // The preview fits the page it takes for the current one.
    m_preview->setCurrentPage(page);
    switch (how) {
    case ZoomIn:
        m_preview->zoomIn();
        break;
    case ZoomOut:
        m_preview->zoomOut();
        break;
    case FitWidth:
        m_preview->fitToWidth();
        break;
    default:
        m_preview->fitInView();
        break;
    }
    if (m_view) {
        // The whole page needs no scroll bar: the keys and the toolbar go from page to page.
        const Qt::ScrollBarPolicy bars = how == FitPage ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        m_view->setVerticalScrollBarPolicy(bars);
        m_view->setHorizontalScrollBarPolicy(bars);
        // After a fit, the page that was current is put back in place; zooming in or out leaves
        // the scroll position to the preview.
        if (how == FitWidth || how == FitPage)
            showPage(page);
    }
    updatePageLabel();
}

void ReportViewer::pageKey(int key)
{
    if (!m_view || pageCount() == 0)
        return;
    QScrollBar *down = m_view->verticalScrollBar();
    QScrollBar *across = m_view->horizontalScrollBar();
    const bool whole = m_preview->zoomMode() == QPrintPreviewWidget::FitInView;
    const int page = currentPage();
    switch (key) {
    case Qt::Key_Home:
        goToPage(1);
        // Home returns before the label update at the end: goToPage has already done one, and the
        // sideways reset reaches the label through the scroll bar's queued signal.
        across->setValue(across->minimum());
        return;
    case Qt::Key_End:
        if (whole)
            goToPage(pageCount());
        else
            down->setValue(down->maximum());
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const bool forward = key == Qt::Key_PageDown || key == Qt::Key_Down;
        if (whole)
            goToPage(page + (forward ? 1 : -1));
        else if (key == Qt::Key_PageDown || key == Qt::Key_PageUp)
            down->triggerAction(forward ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        else
            down->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool forward = key == Qt::Key_Right;
        // Sideways where the page is wider than the view; else to the page beside.
        if (across->maximum() > across->minimum())
            across->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        else
            goToPage(page + (forward ? 1 : -1));
        break;
    }
    default:
        return;
    }
    updatePageLabel();
}

int ReportViewer::pageCount() const
{
    // The preview's count, so it is 0 until the preview has laid out a report.
    return m_preview->pageCount();
}

void ReportViewer::goToPage(int page)
{
    if (pageCount() == 0)
        return;
    // Example: with 5 pages, 0 becomes 1 and 7 becomes 5, so Previous on the first page and Next
    // on the last stay put. The empty-report return above keeps the range 1..0 away from
    // std::clamp.
    page = std::clamp(page, 1, pageCount());
    m_preview->setCurrentPage(page);
    if (m_view)
        showPage(page);
    updatePageLabel();
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Once the preview has fitted itself to the new size, the page shows from its top again.
    if (m_document)
        QTimer::singleShot(0, this, [this] { goToPage(currentPage()); });
}

double ReportViewer::zoomFactor() const
{
    return m_preview->zoomFactor();
}

// The preview calls this while it lays out, and every page is drawn on its printer with the
// report's layout from setReportSource.
void ReportViewer::paintRequested(QPrinter *printer)
{
    if (!m_document)
        return;
    QPainter painter(printer);
    m_document->paint(painter, *printer);
}

void ReportViewer::printReport()
{
    if (!m_document)
        return;
    // told stays empty for failures without user text and for other exceptions, and the box then
    // shows what. Exceptions not derived from std::exception pass on to the caller.
    QString what, told;
    try {
        PrintDocument(*m_document);
        return;
    } catch (const print::PrintError &e) {
        what = e.description();
        // Told as the user can mend it where the failure says how.
        told = e.userText();
    } catch (const std::exception &e) {
        what = QString::fromLocal8Bit(e.what());
    }
    Q_EMIT printFailed(what);
    ui::MsgBox(QStringLiteral("The report could not be printed.") + QStringLiteral("\r\n") + (told.isEmpty() ? what : told),
               ui::Buttons::OK, ui::Icon::Exclamation);
}

void ReportViewer::updatePageLabel()
{
    const int n = pageCount();
    // With no pages the label is blank and every page button is off. Otherwise First and Previous
    // are off on page 1 and Next and Last on the last page, so a one-page report has all four off.
    lblPage->setText(n == 0 ? QString() : QStringLiteral("Page %1 of %2").arg(currentPage()).arg(n));
    btnFirst->setEnabled(n > 0 && currentPage() > 1);
    btnPrevious->setEnabled(n > 0 && currentPage() > 1);
    btnNext->setEnabled(n > 0 && currentPage() < n);
    btnLast->setEnabled(n > 0 && currentPage() < n);
}

} // namespace report
