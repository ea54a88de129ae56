// The application object: start-up of the game.
#pragma once

#include "platform/window/winapp.h"

class CGameApp : public CWinApp {
public:
    ~CGameApp() override;
    BOOL InitInstance() override;
};

extern CGameApp theApp;
