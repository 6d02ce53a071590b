#include "reports/ReportWindow.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "platform/ui/Twips.h"
#include "reports/ReportLayout.h"
#include "reports/basReports.h"
#include "store/basErrors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

const ReportEntry kReportEntries[3] = {
    {"Mail List", "RptMaillist", "Mail List Repoort", "CrystalReport2"},
    {"Phone List", "RptPhoneList", "Phone Report", "CrystalReport3"},
    {"Phone List with Address", "RptPhoneAddress", "Phone with Address Report", "CrystalReport1"},
};

ReportWindow::ReportWindow(const QString &name, const QString &caption, const QString &layoutName)
    : ui::Form(name), CRViewer1(new report::ReportViewer(this)), m_caption(caption), m_layoutName(layoutName)
{
    // Unlike the screens, a viewer is an ordinary window the user sizes.
    setWindowFlags(Qt::Window);
    resize(ui::twipsSize(12615, 11010));
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    // The viewer always fills the window, whatever its size.
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(CRViewer1);
    // Logged as a print from the reports screen is.
    connect(CRViewer1, &report::ReportViewer::printFailed, this, [this](const QString &what) {
        basErrors::LogError(QStringLiteral("PrintReport"), this->name(), QStringLiteral("UNK"), what, QStringLiteral("XXX"));
    });
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::Form_Load()
{
    setWindowTitle(m_caption);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_layout = NewLayout(m_layoutName);
        m_layout->setDataLocation(basReports::DataFile());
        CRViewer1->setReportSource(m_layout->produce());
        CRViewer1->ViewReport();
        while (CRViewer1->IsBusy())
            QCoreApplication::processEvents();
        CRViewer1->ShowFirstPage();
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        // A report that cannot be read opens no window.
        const QString what = QString::fromLocal8Bit(e.what());
        basErrors::LogError(QStringLiteral("Form_Load"), name(), QStringLiteral("UNK"), what, QStringLiteral("XXX"));
        ui::MsgBox(QStringLiteral("The report could not be made.") + QStringLiteral("\r\n") + what, ui::Buttons::OK,
                   ui::Icon::Exclamation);
        ui::ScreenManager::instance().unload(this);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Restored from maximised, the window comes back to this place: in the middle of the
    // screen's work area, at its design size or smaller where the screen is, its frame too.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QSize frame(16, 48); // the window manager's frame, not known before it is shown
        QRect place(QPoint(), ui::twipsSize(12615, 11010).boundedTo(area.size() - frame));
        place.moveCenter(area.center() + QPoint(0, frame.height() / 2 - frame.width() / 2));
        setGeometry(place);
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void ReportWindow::Form_Unload()
{
    CRViewer1->setReportSource(nullptr);
    m_layout.reset();
}
