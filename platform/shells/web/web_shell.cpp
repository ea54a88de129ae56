// The web shell: each Shell call becomes a call to the page (web_library.js).
#include "platform/shells/web/web_shell.h"

#include <cstddef>

#include "platform/shell_kit/window_metrics.h"

// What the page provides (web_library.js).
extern "C" {
void lumarow_screen_size(int* width, int* height);
void lumarow_create_window(const char* title, int width, int height);
void lumarow_menu_popup(const char* label);
void lumarow_menu_item(const char* label, unsigned command);
void lumarow_show_window(int shown);
void lumarow_destroy_window();
void lumarow_present(const uint32_t* rgba, int left, int top, int width, int height);
void lumarow_message_box(const char* text, const char* caption);
void lumarow_yield();
void lumarow_access_begin(size_t count);
void lumarow_access_node(size_t index, const char* role, const char* name, int left, int top,
                         int right, int bottom, int parent, int previous, int checked, int pressable,
                         int rows, int columns, int row, int column);
void lumarow_access_restructured(int index);
void lumarow_access_end();
void lumarow_access_update(size_t index, const char* name, int checked, int pressable, int left,
                           int top, int right, int bottom, int rows, int columns);
void lumarow_access_pressed(int index);
void lumarow_access_announce(const char* const* texts, size_t count);
}

namespace {

// Each of the layer's roles as the page's elements take it: an ARIA role,
// or none for plain text. The page knows no other numbering of roles. The
// board is a table, not a grid: the page offers no keys of its own to move
// in it (a screen reader's table commands do).
const char* AriaRole(ShellAccessRole role) {
    switch (role) {
        case ShellAccessRole::Table: return "table";
        case ShellAccessRole::Cell: return "cell";
        // The layer's groups hold its radio buttons: one choice of several.
        case ShellAccessRole::Group: return "radiogroup";
        case ShellAccessRole::RadioButton: return "radio";
        case ShellAccessRole::StatusBar: return "status";
        case ShellAccessRole::Label: return "";
    }
    return "";
}

}  // namespace

ShellSize WebShell::ScreenSize() {
    ShellSize size;
    lumarow_screen_size(&size.width, &size.height);
    return size;
}

ShellSize WebShell::CreateNative(LayerWindow* window, const ShellWindowDesc& desc) {
    // One window: the page has room for one canvas.
    if (window_ != nullptr) return ShellSize{};
    window_ = window;
    const ShellSize client = ClassicClientSize(desc.outer, desc.menu != nullptr);
    lumarow_create_window(desc.title, client.width, client.height);
    if (desc.menu != nullptr) {
        for (size_t p = 0; p < desc.menu->popupCount; ++p) {
            const ShellMenuPopup& popup = desc.menu->popups[p];
            lumarow_menu_popup(popup.label);
            for (size_t i = 0; i < popup.itemCount; ++i)
                lumarow_menu_item(popup.items[i].label, popup.items[i].command);
        }
    }
    // The page's window is made; the program's (its pictures' checks, its
    // drawing surface) in a task of its own.
    YieldWhileStarting();
    return client;
}

void WebShell::ShowNative(LayerWindow* window, ShellShow show) {
    // A page cannot minimise or maximise itself: anything but Hide shows.
    if (window != window_) return;
    lumarow_show_window(show != ShellShow::Hide);
    // The window, its menu and its pictures are made; its first paint
    // comes in a task of its own.
    YieldWhileStarting();
}

void WebShell::DestroyNative(LayerWindow* window) {
    if (window != window_) return;
    lumarow_destroy_window();
    window_ = nullptr;
    unflushed_ = ShellRect{};
}

void WebShell::Present(LayerWindow* window, ShellRect changed) {
    if (window != window_ || changed.left >= changed.right || changed.top >= changed.bottom) return;
    // Gathered until Flush: the start-up paints the whole client area
    // once before the game is set up and again after, and only the second
    // need reach the canvas.
    if (unflushed_.left >= unflushed_.right || unflushed_.top >= unflushed_.bottom) {
        unflushed_ = changed;
        return;
    }
    if (changed.left < unflushed_.left) unflushed_.left = changed.left;
    if (changed.top < unflushed_.top) unflushed_.top = changed.top;
    if (changed.right > unflushed_.right) unflushed_.right = changed.right;
    if (changed.bottom > unflushed_.bottom) unflushed_.bottom = changed.bottom;
}

void WebShell::Flush() {
    ShellRect changed = unflushed_;
    unflushed_ = ShellRect{};
    if (window_ == nullptr) return;
    const ShellPixels p = LayerClientPixels(window_);
    if (p.pixels == nullptr) return;
    // Only what lies inside the client area.
    if (changed.left < 0) changed.left = 0;
    if (changed.top < 0) changed.top = 0;
    if (changed.right > p.width) changed.right = p.width;
    if (changed.bottom > p.height) changed.bottom = p.height;
    if (changed.left >= changed.right || changed.top >= changed.bottom) return;
    // The first frame's pixels in a task of their own, after its drawing.
    YieldWhileStarting();
    // The canvas takes RGBA bytes: as little-endian words, alpha high and
    // red low. Converted here rather than in the page's script: a File >
    // Start, which presents most of the client area, then took a median
    // 7 ms instead of 18 ms in headless Chromium (three runs, loaded machine).
    const int w = changed.right - changed.left;
    const int h = changed.bottom - changed.top;
    rgba_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    uint32_t* out = rgba_.data();
    for (int y = changed.top; y < changed.bottom; ++y) {
        const uint32_t* row = p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
        for (int x = changed.left; x < changed.right; ++x) {
            const uint32_t c = row[x];
            *out++ = 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
        }
    }
    lumarow_present(rgba_.data(), changed.left, changed.top, w, h);
}

void WebShell::YieldWhileStarting() {
    if (starting_) lumarow_yield();
}

bool WebShell::WaitForInput() {
    // The page's own loop delivers input (LayerPumpReady); the layer never
    // waits here when run by LayerStart.
    return false;
}

void WebShell::RunMessageBox(LayerWindow* /*owner*/, const char* text, const char* caption) {
    // The window as it stands behind the box.
    Flush();
    lumarow_message_box(text, caption);
}

void WebShell::SendAccessTree() {
    if (window_ == nullptr) return;
    SendNodes(LayerAccessTree(window_), nullptr);
    lumarow_access_restructured(-1);
    lumarow_access_end();
}

void WebShell::SendNodes(const ShellAccessTree& tree, const int* previous) {
    lumarow_access_begin(tree.count);
    for (size_t i = 0; i < tree.count; ++i) {
        const ShellAccessNode& n = tree.nodes[i];
        lumarow_access_node(i, AriaRole(n.role), n.name, n.rect.left, n.rect.top, n.rect.right,
                            n.rect.bottom, n.parent, previous != nullptr ? previous[i] : -1,
                            n.checked, n.pressable, n.rows, n.columns, n.row, n.column);
    }
}

// The page keeps the element of every kept node and changes only what
// changed, so that screen readers hear a change rather than a new board;
// it focuses the pressed node's element, whose new state readers then
// speak, and says the announcements in a polite live region of its own.
void WebShell::AccessChanged(LayerWindow* window, const ShellAccessChange& change) {
    if (window != window_) return;
    const ShellAccessTree tree = LayerAccessTree(window_);
    if (change.restructuredCount > 0 && change.count == tree.count) {
        SendNodes(tree, change.previous);
        for (size_t i = 0; i < change.restructuredCount; ++i)
            lumarow_access_restructured(change.restructured[i]);
        lumarow_access_end();
    }
    for (size_t i = 0; i < change.changedCount; ++i) {
        const size_t index = change.changed[i];
        if (index >= tree.count) continue;
        const ShellAccessNode& n = tree.nodes[index];
        lumarow_access_update(index, n.name, n.checked, n.pressable, n.rect.left, n.rect.top,
                              n.rect.right, n.rect.bottom, n.rows, n.columns);
    }
    if (change.pressed >= 0) lumarow_access_pressed(change.pressed);
    lumarow_access_announce(change.announcements, change.announcementCount);
}
