// Reads Xft.dpi from the X resource database.
#include "platform/shells/fltk/fltk_scale.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xresource.h>

#include <cstring>
#include <string>

#include "platform/shell_kit/window_scale.h"

double DesktopDpi() {
    if (fl_display == nullptr) return 0;
    // The database the desktop (or xrdb) left on the root window.
    const char* resources = XResourceManagerString(fl_display);
    if (resources == nullptr) return 0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) return 0;
    char* type = nullptr;
    XrmValue value{};
    double dpi = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        // The size counts a terminating NUL when there is one.
        const std::string text(value.addr, strnlen(value.addr, value.size));
        dpi = DpiFromText(text.c_str());
    }
    XrmDestroyDatabase(database);
    return dpi;
}
