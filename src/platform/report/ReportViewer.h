#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

namespace report
{

class ReportDocument;

// Shows a produced report page by page: print, zoom (in, out, page width, whole page) and
// page navigation (first, previous, next, last) with "Page N of M". It keeps the report it
// was given; a printed report is the same drawing as the one shown.
class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<const ReportDocument> document);
    const std::shared_ptr<const ReportDocument> &reportSource() const { return m_document; }
    // Lays the report's pages out in the preview.
    void ViewReport();
    // True while the pages are being laid out.
    bool IsBusy() const { return m_busy; }
    // Zooms to the page width and shows the first page.
    void ShowFirstPage();

    int currentPage() const; // from 1
    int pageCount() const;
    void goToPage(int page);
    double zoomFactor() const;

    QPrintPreviewWidget *preview() const { return m_preview; }
    QToolButton *btnPrint = nullptr;
    QToolButton *btnFirst = nullptr;
    QToolButton *btnPrevious = nullptr;
    QToolButton *btnNext = nullptr;
    QToolButton *btnLast = nullptr;
    QToolButton *btnZoomIn = nullptr;
    QToolButton *btnZoomOut = nullptr;
    QToolButton *btnFitWidth = nullptr;
    QToolButton *btnFitPage = nullptr;
    QLabel *lblPage = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintRequested(QPrinter *printer);
    void printReport();
    void updatePageLabel();

    std::shared_ptr<const ReportDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    bool m_busy = false;
};

} // namespace report
