// The accessibility runtime loaded from the system folder, and the
// user-interface thread's apartment.
#include "platform/shells/win32/win32_msaa_runtime.h"

#include <string>

namespace {

struct Runtime {
    bool tried = false;
    bool ready = false;
    bool joined = false;
    void(WINAPI* coUninitialize)() = nullptr;
    MsaaRuntime functions;
};
Runtime g_runtime;

// A function of a loaded system DLL by name; null where either is missing.
template <typename Function>
void Take(Function& function, HMODULE module, const char* name) {
    function = module != nullptr
                   ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                   : nullptr;
}

}  // namespace

HMODULE LoadSystemLibrary(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    const UINT n = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (n == 0 || n >= path.size()) return nullptr;
    path.resize(n);
    path += L'\\';
    path += name;
    // A full path: the program's folder is not searched; the altered search
    // path finds the DLL's own dependencies beside it, in the system folder.
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool JoinSingleThreadedApartment(HRESULT(WINAPI* coInitializeEx)(LPVOID, DWORD)) {
    // S_OK and S_FALSE (already single-threaded) both count a join to undo;
    // RPC_E_CHANGED_MODE is the multi-threaded apartment, refused.
    return SUCCEEDED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

const MsaaRuntime* StartMsaaRuntime() {
    Runtime& r = g_runtime;
    if (r.tried) return r.ready ? &r.functions : nullptr;
    r.tried = true;
    HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
    HMODULE oleaut = LoadSystemLibrary(L"oleaut32.dll");
    HMODULE ole = LoadSystemLibrary(L"ole32.dll");
    MsaaRuntime& f = r.functions;
    Take(f.lresultFromObject, oleacc, "LresultFromObject");
    Take(f.accessibleObjectFromWindow, oleacc, "AccessibleObjectFromWindow");
    Take(f.sysAllocString, oleaut, "SysAllocString");
    Take(f.coCreateInstance, ole, "CoCreateInstance");
    HRESULT(WINAPI * coInitializeEx)(LPVOID, DWORD) = nullptr;
    Take(coInitializeEx, ole, "CoInitializeEx");
    Take(r.coUninitialize, ole, "CoUninitialize");
    if (f.lresultFromObject == nullptr || f.sysAllocString == nullptr || coInitializeEx == nullptr ||
        r.coUninitialize == nullptr)
        return nullptr;
    r.joined = JoinSingleThreadedApartment(coInitializeEx);
    r.ready = r.joined;
    return r.ready ? &r.functions : nullptr;
}

void EndMsaaRuntime() {
    Runtime& r = g_runtime;
    if (r.joined) r.coUninitialize();
    r.joined = false;
}
