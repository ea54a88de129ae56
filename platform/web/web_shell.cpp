// The web shell: each Shell call becomes a call to the page (web_library.js).
#include "platform/web/web_shell.h"

#include "platform/shell_kit/window_metrics.h"

// What the page provides (web_library.js).
extern "C" {
void lumarow_screen_size(int* width, int* height);
void lumarow_create_window(const char* title, int width, int height);
void lumarow_menu_popup(const char* label);
void lumarow_menu_item(const char* label, unsigned command);
void lumarow_show_window(int shown);
void lumarow_destroy_window();
void lumarow_present(const uint32_t* pixels, int stride, int left, int top, int right, int bottom);
void lumarow_message_box(const char* text, const char* caption);
}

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
    return client;
}

void WebShell::ShowNative(LayerWindow* window, ShellShow show) {
    // A page cannot minimise or maximise itself: anything but Hide shows.
    if (window == window_) lumarow_show_window(show != ShellShow::Hide);
}

void WebShell::DestroyNative(LayerWindow* window) {
    if (window != window_) return;
    lumarow_destroy_window();
    window_ = nullptr;
}

void WebShell::Present(LayerWindow* window, ShellRect changed) {
    if (window != window_) return;
    const ShellPixels p = LayerClientPixels(window);
    if (p.pixels == nullptr) return;
    // Only what lies inside the client area.
    if (changed.left < 0) changed.left = 0;
    if (changed.top < 0) changed.top = 0;
    if (changed.right > p.width) changed.right = p.width;
    if (changed.bottom > p.height) changed.bottom = p.height;
    if (changed.left >= changed.right || changed.top >= changed.bottom) return;
    lumarow_present(p.pixels, p.stride, changed.left, changed.top, changed.right, changed.bottom);
}

bool WebShell::WaitForInput() {
    // The page's own loop delivers input (LayerPumpReady); the layer never
    // waits here when run by LayerStart.
    return false;
}

void WebShell::RunMessageBox(LayerWindow* /*owner*/, const char* text, const char* caption) {
    lumarow_message_box(text, caption);
}
