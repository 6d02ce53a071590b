#pragma once

#include "printout/basPrintOut.h"

// The print-out's window for a timing run, which shows none.
struct NoWindow : basPrintOut::PrintOutView {
    void setStatus(const QString &) override {}
    void setProgressMaximum(int) override {}
    void setProgress(int) override {}
    void setProgressVisible(bool) override {}
    void yield() override {}
    void finished() override {}
};
