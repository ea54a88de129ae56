// Window classes registered by their fields; the same fields give the
// same class.
#include <deque>
#include <string>
#include <utility>

#include "platform/window/wnd.h"

namespace {

// Keeps a program-long list of classes that grows by registration and is searched linearly, by
// fields when registering and by name text when looking up.
struct RegisteredClass {
    std::string name;
    WindowClassInfo info;
};

std::deque<RegisteredClass>& Classes() {
    // Callers keep pointers into the elements, names included; push_back on a deque leaves them
    // valid, where a growing vector would move them.
    static std::deque<RegisteredClass> classes;  // stable addresses
    return classes;
}

}  // namespace

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    for (const RegisteredClass& c : Classes()) {
        if (c.info.style == classStyle && c.info.cursor == cursor &&
            c.info.background == background && c.info.icon == icon)
            return c.name.c_str();
    }
    // The count before insertion keeps names unique: style 3 registered first gives "Afx:3:0".
    std::string name = "Afx:" + std::to_string(classStyle) + ":" + std::to_string(Classes().size());
    Classes().push_back({std::move(name), {classStyle, cursor, background, icon}});
    return Classes().back().name.c_str();
}

const WindowClassInfo* FindWindowClass(LPCTSTR name) {
    if (name == nullptr) return nullptr;
    for (const RegisteredClass& c : Classes())
        if (c.name == name) return &c.info;
    return nullptr;
}
