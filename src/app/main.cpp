#include "app/Program.h"
#include "platform/print/HeapTuning.h"
#include "platform/print/SystemPrinterBackend.h"
#include "platform/sys/Clock.h"
#include "platform/sys/InstanceLock.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenManager.h"
#include "shell/Splash.h"
#include "store/basUtilities.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// The start-up benchmark's switch: the start-up runs without its pauses, and once the main
// menu has been painted the program says so on its output and ends.
constexpr char kTimingSwitch[] = "--time-start-up";

class MenuPainted : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::fputs("main menu shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// The start-up fills lists of every household of a large guest book: tens of megabytes in
// small blocks. The heap grows ahead in one piece backed by large pages and is not handed back
// in between, which saves some ten thousand page faults.
void growHeapInLargePages()
{
    constexpr std::size_t kBlock = 16u << 20;
    constexpr std::uintptr_t kLargePage = 2u << 20;
    print::KeepLargeBlocksInHeap(); // a block of this size comes from the heap, and stays
    mallopt(M_TOP_PAD, static_cast<int>(4 * kBlock));
    void *block = std::malloc(kBlock); // the heap grows by it and the pad
    const auto from = (reinterpret_cast<std::uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (block && to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    std::free(block);
}

bool hasSwitch(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], kTimingSwitch) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char *argv[])
{
    growHeapInLargePages();
    QApplication app(argc, argv);
    // The program ends when its last screen is unloaded, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    ui::UseDialogBoxes();
    print::UseSystemPrinter();

    sys::InstanceLock instance(basUtilities::AppFolder());
    if (!app::Prepare(instance))
        return 0;
    auto &screens = ui::ScreenManager::instance();

    std::unique_ptr<sys::FastClock> noPauses;
    if (hasSwitch(argc, argv)) {
        noPauses = std::make_unique<sys::FastClock>();
        QObject::connect(&screens, &ui::ScreenManager::screenShown, &app, [&app](ui::Form *form) {
            if (form->name() == QLatin1String("Menu"))
                form->installEventFilter(new MenuPainted(&app));
        });
    }

    screens.show(QStringLiteral("Splash"));
    if (noPauses)
        if (auto *splash = dynamic_cast<Splash *>(screens.find(QStringLiteral("Splash"))))
            splash->Timer1[0]->setInterval(0);
    if (screens.loadedScreens().isEmpty())
        return 0;
    return app.exec();
}
