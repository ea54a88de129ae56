// The application object, its start-up and its message loop.
#include "platform/window/winapp.h"

#include <string_view>

#include "platform/window/messages.h"
#include "platform/resources/resources.h"
#include "platform/window/window_registry.h"
#include "platform/window/wnd.h"

namespace {
// Runs a program from start to end around one application object, which records itself in g_app
// when constructed. AfxWinMain binds the shell and names the application through AfxWinInit, then
// calls InitInstance and enters the message loop only if that succeeds. AfxWinTerm follows in
// either case, even when there is no application object.
CWinApp* g_app = nullptr;
}  // namespace

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName) { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

int CWinApp::Run() {
    MSG msg;
    while (GetMessage(&msg)) DispatchMessage(&msg);
    // GetMessage returns FALSE only after filling msg with a quit message, so wParam holds the
    // exit code here.
    exitCode_ = static_cast<int>(msg.wParam);
    return ExitInstance();
}

int CWinApp::ExitInstance() { return exitCode_; }

HICON CWinApp::LoadIcon(LPCTSTR name) {
    // The class icon is the one size; a window's description reads the
    // file's other sizes when the window has shown its first frame.
    IconResult icon = LoadIconResource(name, IcoImages::ChosenOnly);
    if (!icon.ok()) return nullptr;
    icon.image.name = name ? name : "";
    // Each image has its own allocation, so handles already given out stay valid as the vector
    // grows, until the application is destroyed.
    icons_.push_back(std::make_unique<IconImage>(std::move(icon.image)));
    return icons_.back().get();
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const {
    static const CursorRecord arrow{0};
    return std::string_view(name ? name : "") == IDC_ARROW ? &arrow : nullptr;
}

std::string AppNameFromPath(const char* programPath) {
    std::string_view path(programPath ? programPath : "");
    const size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const size_t dot = path.rfind('.');
    // A leading dot is part of the name: "/bin/.tool" gives ".tool", while "C:\my.app.exe" loses
    // only its last extension and gives "my.app".
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

BOOL AfxWinInit(Shell& shell, const char* programPath, int nCmdShow) {
    SetCurrentShell(&shell);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return FALSE;
    app->programName_ = AppNameFromPath(programPath);
    // This points into programName_, which must not change while the name is in use.
    if (app->m_pszAppName == nullptr) app->m_pszAppName = app->programName_.c_str();
    app->m_nCmdShow = nCmdShow;
    return TRUE;
}

int AfxWinMain(Shell& shell, const char* programPath, int nCmdShow) {
    int exitCode = -1;
    if (AfxWinInit(shell, programPath, nCmdShow)) {
        CWinApp* app = AfxGetApp();
        exitCode = app->InitInstance() ? app->Run() : app->ExitInstance();
    }
    AfxWinTerm();
    return exitCode;
}

void AfxWinTerm() {
    // A loop that ended without the window closing still frees it.
    CWinApp* app = AfxGetApp();
    // The window goes first, while the shell is still bound; clearing the queue afterwards also
    // drops whatever its destruction posted.
    if (app != nullptr && app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
    ClearMessageQueue();
    SetCurrentShell(nullptr);
}
