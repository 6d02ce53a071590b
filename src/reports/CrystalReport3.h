#pragma once

#include "reports/ReportLayout.h"

// The phone list: per household its name, first names and phone.
class CrystalReport3 : public ReportLayout
{
public:
    CrystalReport3();
};
