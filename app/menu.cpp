// The menu's handlers: Exit closes the window; Help and About show their
// texts in message boxes.
#include <cstdio>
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
    // The text is data, never a format.
    std::snprintf(buffer, sizeof buffer, "%s", text);
    owner->MessageBox(buffer, caption, MB_OK);
}

}  // namespace

void CGameWnd::OnExit() { SendMessage(WM_CLOSE, 0, 0); }

void CGameWnd::OnHelp() { ShowText(this, HELP_TEXT, HELP_CAPTION); }

void CGameWnd::OnAbout() { ShowText(this, ABOUT_TEXT, ABOUT_CAPTION); }
