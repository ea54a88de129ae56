// The layer's own list of live windows (not for the program's use).
#pragma once

class CWnd;

void RegisterWindow(CWnd* wnd);
void UnregisterWindow(CWnd* wnd);
