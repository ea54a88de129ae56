// A stand-in for the Windows program while the packaging is tested without
// one: a window named "Lumarow" whose menu's File > Exit ends it with 0,
// as the game's does, so that the installer test drives both alike.
#include <windows.h>

namespace {

const UINT kExit = 100;

LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && LOWORD(wp) == kExit) {
        DestroyWindow(wnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"LumarowProbe";
    if (!RegisterClassW(&wc)) return 1;
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kExit, L"&Exit");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    HWND wnd = CreateWindowW(L"LumarowProbe", L"Lumarow", WS_OVERLAPPEDWINDOW, 100, 100, 560, 420,
                             nullptr, bar, instance, nullptr);
    if (wnd == nullptr) return 1;
    ShowWindow(wnd, show);
    UpdateWindow(wnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
