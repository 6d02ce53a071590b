#pragma once

#include "store/basGlobal.h"

// Empties the direct printing's settings cache, so each test starts as a fresh program does.
inline void ResetPrintCache()
{
    namespace G = basGlobal;
    G::EffectiveLeftMargin = G::EffectiveTopMargin = db::Value();
    for (int i = 0; i < 5; ++i)
        G::EnvelopeHeight[i] = G::EnvelopeWidth[i] = db::Value();
    G::ReturnFont = G::AddressFont = G::PrintFont();
    G::ReturnNudge = G::AddressNudge = G::PrintNudge();
    G::FeedVertical = G::FeedHorizontal = G::PageOrientation = db::Value();
    for (QString &l : G::ReturnLines)
        l.clear();
    for (QString &l : G::AddressLines)
        l.clear();
}
