// The IAccessible objects of a frame's client area: the client area itself
// and each node of the layer's description that has children of its own
// (tables, groups); the other nodes are simple elements, named by child id
// on their container. A node's child id is a key the frame gives it when it
// first appears and keeps while the layer keeps the node (a new board size
// replaces the cells, not the options), the same on every object, so the
// WinEvents raised on the client area (OBJID_CLIENT, child id) name any
// node. One more child id, never listed among the children, is the
// announcement: the text the frame last asked screen readers to speak.
// Inside the Win32 shell only.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/shells/win32/win32_msaa_runtime.h"

// What the accessible objects of one frame share; made on the first
// question, held by the frame and by every object handed out.
struct MsaaFrame {
    HWND hwnd = nullptr;
    // Null once the frame is gone.
    LayerWindow* window = nullptr;
    const MsaaRuntime* runtime = nullptr;
    // The child id of each node of the description, by index.
    std::vector<LONG> keys;
    LONG nextKey = 1;
    // The child id of the node that has the focus within the client area
    // (the one pressed last); CHILDID_SELF for the client area itself.
    LONG focus = CHILDID_SELF;
    // What the announcement says now.
    std::wstring announcement;
    ULONG references = 1;
};

// The announcement's child id: above any key a frame hands out.
constexpr LONG kAnnouncementChild = 0x40000000;
// A child id of the client area: CHILDID_SELF.
constexpr int kClientArea = -1;

// The description's UTF-8 as the objects' UTF-16.
std::wstring WideFromUtf8(const char* text);

void HoldMsaaFrame(MsaaFrame* frame);
void ReleaseMsaaFrame(MsaaFrame* frame);
// The node of the description with child id `key`, or -1 for none.
int NodeOfKey(const MsaaFrame& frame, LONG key);
// Child ids for a first description of `count` nodes: a new key each.
void KeyNewNodes(MsaaFrame& frame, size_t count);
// Child ids for a new description: node i keeps the key of node
// previous[i] of the one before, or gets a new key where that is -1.
void KeyKeptNodes(MsaaFrame& frame, const int* previous, size_t count);

// A new object for node `index` of the frame's description (kClientArea:
// the client area itself), with one reference for the caller.
IAccessible* NewMsaaObject(MsaaFrame* frame, int index);

// Spelled out here rather than taken from an import library: with mingw-w64
// the link order of -loleacc has been seen to give a wrong IID_IAccessible.
constexpr GUID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf,
                                 {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID kIidDispatch = {0x00020400, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidEnumVariant = {0x00020404, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidUnknown = {0, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
