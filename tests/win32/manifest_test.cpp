// lumarow.exe's application manifest as Windows reads it when the program
// starts: aware of each monitor's dpi, so that the system stretches none
// of its windows (the shell scales them itself). Wine treats every program
// as dpi-aware whatever its manifest says, so only this catches a program
// that lost its manifest.
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace {

// The activation context of the program's own manifest.
class ProgramManifest : public testing::Test {
protected:
    void SetUp() override {
        ACTCTXA ctx{};
        ctx.cbSize = sizeof ctx;
        ctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        ctx.lpSource = LUMAROW_EXE;
        ctx.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
        context_ = CreateActCtxA(&ctx);
        ASSERT_NE(context_, INVALID_HANDLE_VALUE)
            << LUMAROW_EXE << " has no manifest the system can read (error " << GetLastError() << ")";
    }
    void TearDown() override {
        if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
    }

    // A setting of the windowsSettings element; empty when it is missing.
    std::wstring Setting(const wchar_t* ns, const wchar_t* name) const {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context_, ns, name, value, 64, &written)) return L"";
        return value;
    }

    HANDLE context_ = INVALID_HANDLE_VALUE;
};

TEST_F(ProgramManifest, DeclaresPerMonitorDpiAwarenessOnOldAndNewWindows) {
    // Windows 10 1703 on reads this one...
    EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"), L"PerMonitorV2");
    // ...and earlier systems this one (per monitor on 8.1, system-wide on 7).
    EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true/pm");
}

}  // namespace
