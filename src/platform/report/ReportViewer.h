#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class QAbstractScrollArea;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

namespace report
{

class ReportDocument;

// Shows a produced report page by page: print, zoom (in, out, page width, whole page) and
// page navigation (first, previous, next, last) with "Page N of M", the page the view shows
// most of. The keys page and scroll as in a document viewer: Page Down and Page Up a screen
// (a page at "whole page"), the arrows a line (Left and Right a page when nothing is wider
// than the view), Home and Ctrl+Home the first page, End and Ctrl+End the last. It keeps the
// report it was given; a printed report is the same drawing as the one shown.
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
    // The view that scrolls the pages; it takes the keyboard.
    QAbstractScrollArea *view() const { return m_view; }

Q_SIGNALS:
    // The report could not be printed; what the printer said. The user is told after.
    void printFailed(const QString &what);

public:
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
    // The pages' places in the view, first to last, in the viewport's coordinates.
    std::vector<QRect> pageRects() const;
    void showPage(int page);
    // Zooms by the preview's own step or fits a page, keeping the page shown in view.
    void zoom(int how);
    void pageKey(int key);

    std::shared_ptr<const ReportDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QAbstractScrollArea *m_view = nullptr;
    bool m_busy = false;
};

} // namespace report
