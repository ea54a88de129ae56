// The client area's accessible object handed to screen readers, COM and
// the accessibility DLLs loaded for it on the first question, and the
// layer's changes raised as WinEvents.
#include "platform/win32/win32_access.h"

#include "platform/win32/win32_accessible.h"

namespace {

using LresultFromObjectCall = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CoInitializeExCall = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoUninitializeCall = void(WINAPI*)();

struct Libraries {
    bool tried = false;
    bool ready = false;
    bool comStarted = false;
    LresultFromObjectCall lresultFromObject = nullptr;
    CoUninitializeCall coUninitialize = nullptr;
    AccessLibraries forObjects;
};
Libraries g_libraries;

// A function of a system DLL by name, loading the DLL; null where missing.
// The DLLs stay loaded for the program's life.
template <typename Function>
void SystemFunction(Function& function, const char* dll, const char* name) {
    HMODULE module = LoadLibraryA(dll);
    function = module != nullptr
                   ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                   : nullptr;
}

// Loads what the objects need and joins COM (an apartment of this, the
// user-interface, thread), once; false when this Windows lacks any of it.
bool Ready() {
    Libraries& l = g_libraries;
    if (l.tried) return l.ready;
    l.tried = true;
    SystemFunction(l.lresultFromObject, "oleacc.dll", "LresultFromObject");
    SystemFunction(l.forObjects.accessibleObjectFromWindow, "oleacc.dll", "AccessibleObjectFromWindow");
    SystemFunction(l.forObjects.sysAllocString, "oleaut32.dll", "SysAllocString");
    CoInitializeExCall coInitializeEx = nullptr;
    SystemFunction(coInitializeEx, "ole32.dll", "CoInitializeEx");
    SystemFunction(l.coUninitialize, "ole32.dll", "CoUninitialize");
    if (l.lresultFromObject == nullptr || l.forObjects.sysAllocString == nullptr ||
        coInitializeEx == nullptr || l.coUninitialize == nullptr)
        return false;
    // Marshalling the object to another process needs an apartment; one the
    // thread already has (of either kind) serves as well.
    const HRESULT joined = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    l.comStarted = SUCCEEDED(joined);
    l.ready = l.comStarted || joined == RPC_E_CHANGED_MODE;
    return l.ready;
}

bool IsClientObject(LPARAM lParam) {
    // The object id travels in the low 32 bits, however lParam is extended.
    return static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT;
}

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, LayerWindow* window, FrameAccess*& access, WPARAM wParam, LPARAM lParam) {
    if (!IsClientObject(lParam) || !Ready()) return DefWindowProcA(hwnd, WM_GETOBJECT, wParam, lParam);
    if (access == nullptr) access = new FrameAccess{hwnd, window, 0, &g_libraries.forObjects, 1};
    IAccessible* client = NewFrameAccessible(access, -1);
    // The result holds its own reference to the object.
    const LRESULT result = g_libraries.lresultFromObject(kIidAccessible, wParam, client);
    client->Release();
    return result;
}

void AnnounceAccessChange(HWND hwnd, FrameAccess* access, bool restructured, const size_t* changed,
                          size_t count) {
    if (access == nullptr) return;  // no screen reader has asked about this frame
    if (restructured) {
        ++access->generation;
        NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    const ShellAccessTree tree = LayerAccessTree(access->window);
    for (size_t i = 0; i < count; ++i) {
        if (changed[i] >= tree.count) continue;
        const bool button = tree.nodes[changed[i]].role == ShellAccessRole::RadioButton;
        NotifyWinEvent(button ? EVENT_OBJECT_STATECHANGE : EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT,
                       static_cast<LONG>(changed[i] + 1));
    }
}

void EndFrameAccess(FrameAccess*& access) {
    if (access == nullptr) return;
    access->window = nullptr;
    ReleaseFrameAccess(access);
    access = nullptr;
}

void EndAccess() {
    Libraries& l = g_libraries;
    if (l.comStarted) l.coUninitialize();
    l.comStarted = false;
}
