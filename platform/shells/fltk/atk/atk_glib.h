// GLib's default main context run from FLTK's loop, for ATK's bridge, whose
// D-Bus connection lives there. FLTK waits on GLib's file descriptors and
// its next timeout as on its own, so an idle program still sleeps in one
// select(); GLib's sources run from FLTK's callbacks, in every Fl::wait,
// including a message box's.
#pragma once

#include "platform/shells/fltk/atk/atk_module.h"

// From now on the host's loop also runs the context's sources; false when
// the context belongs to another thread. The host is kept.
bool StartGlibInFltk(const AtkHost& host);
// Takes in the sources and descriptors that code outside the context's own
// dispatch has added (the context tells its owner of none of them) and runs
// what is ready. Call it before FLTK waits; nothing before the start.
void CatchUpGlibInFltk();
