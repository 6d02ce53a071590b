#include "platform/report/ReportViewer.h"

#include "platform/print/PrinterBackend.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace report
{

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent)
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat); // laid out only; never sent anywhere
    m_printer->setFullPage(true);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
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
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::updatePageLabel);
    // Scrolling into another page moves the page label too.
    if (auto *view = m_preview->findChild<QAbstractScrollArea *>())
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportViewer::updatePageLabel,
                Qt::QueuedConnection);
    connect(btnPrint, &QToolButton::clicked, this, &ReportViewer::printReport);
    connect(btnFirst, &QToolButton::clicked, this, [this] { goToPage(1); });
    connect(btnPrevious, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(btnNext, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(btnLast, &QToolButton::clicked, this, [this] { goToPage(pageCount()); });
    connect(btnZoomIn, &QToolButton::clicked, this, [this] { m_preview->zoomIn(); });
    connect(btnZoomOut, &QToolButton::clicked, this, [this] { m_preview->zoomOut(); });
    connect(btnFitWidth, &QToolButton::clicked, this, [this] { m_preview->fitToWidth(); });
    connect(btnFitPage, &QToolButton::clicked, this, [this] { m_preview->fitInView(); });
    updatePageLabel();
}

ReportViewer::~ReportViewer() = default;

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
    m_busy = true;
    m_preview->updatePreview();
    m_busy = false;
    updatePageLabel();
}

void ReportViewer::ShowFirstPage()
{
    m_preview->fitToWidth();
    goToPage(1);
}

int ReportViewer::currentPage() const
{
    return m_preview->currentPage();
}

int ReportViewer::pageCount() const
{
    return m_preview->pageCount();
}

void ReportViewer::goToPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    m_preview->setCurrentPage(page);
    // The preview centres a page; a page taller than the window shows from its top instead.
    // Pages of one size stack evenly, so the top of a page is its share of the whole height.
    if (auto *view = m_preview->findChild<QAbstractScrollArea *>()) {
        QScrollBar *bar = view->verticalScrollBar();
        const double perPage = double(bar->maximum() + bar->pageStep()) / pageCount();
        if (perPage > bar->pageStep())
            bar->setValue(int((page - 1) * perPage));
    }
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
    try {
        PrintDocument(*m_document);
    } catch (const print::PrintError &e) {
        ui::MsgBox(QStringLiteral("The report could not be printed.") + QStringLiteral("\r\n") + e.description(),
                   ui::Buttons::OK, ui::Icon::Exclamation);
    }
}

void ReportViewer::updatePageLabel()
{
    const int n = pageCount();
    lblPage->setText(n == 0 ? QString() : QStringLiteral("Page %1 of %2").arg(currentPage()).arg(n));
    btnFirst->setEnabled(n > 0 && currentPage() > 1);
    btnPrevious->setEnabled(n > 0 && currentPage() > 1);
    btnNext->setEnabled(n > 0 && currentPage() < n);
    btnLast->setEnabled(n > 0 && currentPage() < n);
}

} // namespace report
