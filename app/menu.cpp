// The menu's handlers: Exit closes the window; Help and About show their
// texts in message boxes.
#include <cstring>

#include "app/texts.h"
#include "platform/window/messages.h"
#include "view/game_wnd.h"

namespace {

// Both texts are composed in a buffer of this size, zeros first.
constexpr size_t kTextBufferSize = 256;

void ShowText(CWnd* owner, const char* text, const char* caption) {
    char buffer[kTextBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    // Copied, not formatted: the text is data, never a format, and the
    // last byte stays the zero that ends it.
    std::strncpy(buffer, text, sizeof buffer - 1);
    owner->MessageBox(buffer, caption, MB_OK);
}

}  // namespace

void CGameWnd::OnExit() { SendMessage(WM_CLOSE, 0, 0); }

void CGameWnd::OnHelp() { ShowText(this, HELP_TEXT, HELP_CAPTION); }

void CGameWnd::OnAbout() { ShowText(this, ABOUT_TEXT, ABOUT_CAPTION); }
