// The screen-reader runtime's two safety rules, on the system itself: the
// accessibility DLLs come from the system folder even with a DLL of the
// same name beside the program (a decoy oleacc.dll is built there), and a
// user-interface thread already in the multi-threaded apartment gets no
// runtime, so no objects are handed out there.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <thread>

#include "platform/shells/win32/win32_msaa_runtime.h"

namespace {

std::wstring ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH] = L"";
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring text(path, n);
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring Folder(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\') + 1); }

TEST(MsaaRuntime, ASystemLibraryComesFromTheSystemFolderNotTheProgramsOwn) {
    const std::wstring decoy = Folder(ModulePath(nullptr)) + L"oleacc.dll";
    ASSERT_NE(GetFileAttributesW(decoy.c_str()), INVALID_FILE_ATTRIBUTES) << "no decoy beside the program";
    HMODULE loaded = LoadSystemLibrary(L"oleacc.dll");
    ASSERT_NE(loaded, nullptr);
    wchar_t system[MAX_PATH] = L"";
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    std::wstring systemFolder(system, n);
    for (wchar_t& c : systemFolder) c = static_cast<wchar_t>(std::towlower(c));
    EXPECT_EQ(Folder(ModulePath(loaded)), systemFolder + L"\\");
    EXPECT_EQ(GetProcAddress(loaded, "LumarowDecoy"), nullptr) << "the decoy was loaded";
    EXPECT_NE(GetProcAddress(loaded, "LresultFromObject"), nullptr);
    EXPECT_EQ(LoadSystemLibrary(L"no-such-library.dll"), nullptr);
}

TEST(MsaaRuntime, AThreadInTheMultiThreadedApartmentGetsNoRuntime) {
    bool refused = false;
    std::thread multi([&] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        refused = StartMsaaRuntime() == nullptr;
        CoUninitialize();
    });
    multi.join();
    EXPECT_TRUE(refused);
    // A thread in no apartment yet joins a single-threaded one.
    bool joined = false;
    std::thread fresh([&] {
        joined = JoinSingleThreadedApartment(&CoInitializeEx);
        if (joined) CoUninitialize();
    });
    fresh.join();
    EXPECT_TRUE(joined);
}

}  // namespace
