// Message map lookup along a class's chain of maps.
#include "platform/window/msgmap.h"

// Finds the handler entry for a message by starting at the map the virtual GetMessageMap returns
// and following the base links. The chain ends at the map defined here, which has no entries and
// no base.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, AfxSig_end, {nullptr}}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            // The first match wins, so a derived class's entry hides its base's. The id counts for
            // WM_COMMAND alone.
            if (e->nMessage == message && (message != WM_COMMAND || e->nID == id)) return e;
        }
    }
    return nullptr;
}
