#pragma once

#include "reports/ReportLayout.h"

// The mail list: per household its name, first names, the envelopes printed, the reply, the
// guests attending and the notes; totals of replies and guests.
class CrystalReport2 : public ReportLayout
{
public:
    CrystalReport2();
};
