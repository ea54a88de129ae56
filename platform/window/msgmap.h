// Message maps: static tables that bind window messages and menu commands
// to handler members, searched from a class's own map to its bases'.
#pragma once

#include "platform/window/messages.h"
#include "platform/raster/types.h"

class CCmdTarget;

using AFX_PMSG = void (CCmdTarget::*)();
using AFX_PMSG_VWP = void (CCmdTarget::*)(UINT, CPoint);

// A handler, stored under the signature it was declared with.
union AfxHandler {
    AFX_PMSG vv;
    AFX_PMSG_VWP vwp;
};

// Handler signatures the maps know.
enum AfxSig {
    AfxSig_end = 0,
    AfxSig_vv,    // void ()
    AfxSig_vwp,   // void (UINT flags, CPoint point)
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nID;  // command id for WM_COMMAND, else 0
    int nSig;
    AfxHandler pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Anything that can own a message map.
class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Finds the handler for a message, from this class's map to its bases'.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT id) const;
};

#define DECLARE_MESSAGE_MAP()                          \
public:                                                \
    static const AFX_MSGMAP* GetThisMessageMap();      \
                                                       \
protected:                                             \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                              \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                     \
        return GetThisMessageMap();                                         \
    }                                                                       \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                       \
        using ThisClass = theClass;                                         \
        using TheBaseClass = baseClass;                                     \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                   \
            {0, 0, AfxSig_end, {nullptr}}};                                   \
        static const AFX_MSGMAP messageMap = {                              \
            &TheBaseClass::GetThisMessageMap, &messageEntries[0]};          \
        return &messageMap;                                                 \
    }

// The handler's type is checked against the signature it is filed under.
#define AFX_VV_HANDLER(fn) \
    {.vv = static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(&ThisClass::fn))}
#define AFX_VWP_HANDLER(fn)                      \
    {.vwp = static_cast<AFX_PMSG_VWP>(           \
         static_cast<void (ThisClass::*)(UINT, CPoint)>(&ThisClass::fn))}

#define ON_WM_PAINT() {WM_PAINT, 0, AfxSig_vv, AFX_VV_HANDLER(OnPaint)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, AfxSig_vv, AFX_VV_HANDLER(OnClose)},
#define ON_WM_LBUTTONDOWN() {WM_LBUTTONDOWN, 0, AfxSig_vwp, AFX_VWP_HANDLER(OnLButtonDown)},
#define ON_WM_RBUTTONDOWN() {WM_RBUTTONDOWN, 0, AfxSig_vwp, AFX_VWP_HANDLER(OnRButtonDown)},
#define ON_COMMAND(id, fn) {WM_COMMAND, static_cast<UINT>(id), AfxSig_vv, AFX_VV_HANDLER(fn)},

#define afx_msg
