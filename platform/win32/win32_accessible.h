// The IAccessible objects of a frame's client area: the client area itself
// and each node of the layer's description that has children of its own
// (tables, groups); the other nodes are simple elements, named by child id
// on their container. A child id is the node's index in the description
// plus one, the same on every object, so the WinEvents the frame raises on
// the client area (OBJID_CLIENT, child id) name any node. Inside the Win32
// shell only.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include "platform/shell.h"

// The system functions the objects need, loaded on the first question.
struct AccessLibraries {
    BSTR(WINAPI* sysAllocString)(const OLECHAR*) = nullptr;
    HRESULT(WINAPI* accessibleObjectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
};

struct FrameAccess {
    HWND hwnd = nullptr;
    // Null once the frame is gone.
    LayerWindow* window = nullptr;
    // Counts the restructurings: an object for a node of an earlier
    // structure answers no more.
    int generation = 0;
    const AccessLibraries* libraries = nullptr;
    ULONG references = 1;
};

void HoldFrameAccess(FrameAccess* access);
void ReleaseFrameAccess(FrameAccess* access);

// A new object for node `index` of the frame's description (-1: the client
// area itself), with one reference for the caller.
IAccessible* NewFrameAccessible(FrameAccess* access, int index);

// Spelled out here rather than taken from an import library: with mingw-w64
// the link order of -loleacc has been seen to give a wrong IID_IAccessible.
constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf,
                                 {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID kIidDispatch = {0x00020400, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidEnumVariant = {0x00020404, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidUnknown = {0, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
