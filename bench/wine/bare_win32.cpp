// A bare Win32 window to hold the Windows program's start-up against: the
// same class fields, frame, size, title, icon and menu (from the same
// resources), so that Wine draws the same caption and menu bar; its client
// is painted in the game's background colour by WM_PAINT alone.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH tan = CreateSolidBrush(RGB(195, 181, 127));
            FillRect(dc, &ps.rcPaint, tan);
            DeleteObject(tan);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int nCmdShow) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "MYICON");
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "BareFrame";
    if (!RegisterClassA(&wc)) return 1;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - 560) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - 420) / 2;
    HWND hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, "BareFrame", "Lumarow", WS_OVERLAPPEDWINDOW, left, top,
                                560, 420, nullptr, LoadMenuA(instance, "MYMENU"), instance, nullptr);
    if (hwnd == nullptr) return 1;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
