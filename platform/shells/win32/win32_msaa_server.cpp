// The client area's accessible object handed to screen readers through
// WM_GETOBJECT, and the frame's share of it made on the first question.
#include "platform/shells/win32/win32_msaa_server.h"

#include "platform/shells/win32/win32_msaa_object.h"

namespace {

bool IsClientObject(LPARAM lParam) {
    // The object id travels in the low 32 bits, however lParam is extended.
    return static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT;
}

// The live-region setting "polite" on the announcement, through the
// system's property annotation: UI Automation's clients (Narrator) speak a
// live region's change only with it. Where the system cannot annotate,
// clients of Active Accessibility (NVDA) still speak the change.
void MarkAnnouncementPolite(const MsaaRuntime& runtime, HWND hwnd) {
    constexpr GUID kClsidAccPropServices = {0xb5f8350b, 0x0548, 0x48b1,
                                            {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
    constexpr GUID kIidAccPropServices = {0x6e26e776, 0x04f0, 0x495d,
                                          {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
    constexpr GUID kLiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950,
                                           {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    constexpr LONG kPolite = 1;
    if (runtime.coCreateInstance == nullptr) return;
    IAccPropServices* services = nullptr;
    if (FAILED(runtime.coCreateInstance(kClsidAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                        kIidAccPropServices, reinterpret_cast<void**>(&services))) ||
        services == nullptr)
        return;
    VARIANT polite;
    V_VT(&polite) = VT_I4;
    V_I4(&polite) = kPolite;
    services->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(kAnnouncementChild),
                          kLiveSettingProperty, polite);
    services->Release();
}

MsaaFrame* NewMsaaFrame(HWND hwnd, LayerWindow* window, const MsaaRuntime& runtime) {
    auto* frame = new MsaaFrame;
    frame->hwnd = hwnd;
    frame->window = window;
    frame->runtime = &runtime;
    KeyNewNodes(*frame, LayerAccessTree(window).count);
    MarkAnnouncementPolite(runtime, hwnd);
    return frame;
}

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, LayerWindow* window, MsaaFrame*& frame, WPARAM wParam, LPARAM lParam) {
    const MsaaRuntime* runtime = IsClientObject(lParam) ? StartMsaaRuntime() : nullptr;
    if (runtime == nullptr) return DefWindowProcA(hwnd, WM_GETOBJECT, wParam, lParam);
    if (frame == nullptr) frame = NewMsaaFrame(hwnd, window, *runtime);
    IAccessible* client = NewMsaaObject(frame, kClientArea);
    // The result holds its own reference to the object.
    const LRESULT result = runtime->lresultFromObject(kIidAccessible, wParam, client);
    client->Release();
    return result;
}

void EndMsaaFrame(MsaaFrame*& frame) {
    if (frame == nullptr) return;
    frame->window = nullptr;
    ReleaseMsaaFrame(frame);
    frame = nullptr;
}
