#pragma once

// The message service is the forms layer's; it needs no widgets, so rules use it too.
#include "platform/msg/MessageService.h"

namespace ui
{
// Makes the real message and input boxes the default service (the program does at start).
void UseDialogBoxes();
} // namespace ui
