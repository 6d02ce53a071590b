#pragma once

#include "reports/ReportLayout.h"

// The phone list with addresses: per household its name and first names, street and city
// line, and phone, on two lines.
class CrystalReport1 : public ReportLayout
{
public:
    CrystalReport1();
};
