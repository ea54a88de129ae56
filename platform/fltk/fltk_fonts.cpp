// Fontconfig's configuration read ahead, on a thread of its own.
#include "platform/fltk/fltk_fonts.h"

#include <fontconfig/fontconfig.h>

FontConfigWarmUp::FontConfigWarmUp() : reader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait() {
    if (reader_.joinable()) reader_.join();
}
