// The layer's changes raised as WinEvents for screen readers.
#include "platform/shells/win32/win32_msaa_events.h"

#include <algorithm>
#include <string>

#include "platform/shells/win32/win32_msaa_object.h"

namespace {

// The announcements as one text, spoken once: a pause (". ") between them.
std::wstring Joined(const char* const* texts, size_t count) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) {
        if (texts[i] == nullptr || *texts[i] == '\0') continue;
        if (!joined.empty()) joined += ". ";
        joined += texts[i];
    }
    return WideFromUtf8(joined.c_str());
}

void Raise(const MsaaFrame& frame, DWORD event, LONG child) {
    NotifyWinEvent(event, frame.hwnd, OBJID_CLIENT, child);
}

}  // namespace

void RaiseMsaaFocus(MsaaFrame* frame) {
    if (frame != nullptr && frame->window != nullptr && frame->focus != CHILDID_SELF)
        Raise(*frame, EVENT_OBJECT_FOCUS, frame->focus);
}

void RaiseMsaaEvents(MsaaFrame* frame, const ShellAccessChange& change) {
    if (frame == nullptr || frame->window == nullptr) return;  // no screen reader has asked
    const ShellAccessTree tree = LayerAccessTree(frame->window);
    const auto keyOf = [&](int node) {
        return node < 0 || static_cast<size_t>(node) >= frame->keys.size() ? CHILDID_SELF
                                                                            : frame->keys[static_cast<size_t>(node)];
    };
    KeyKeptNodes(*frame, change.previous, change.count);
    if (NodeOfKey(*frame, frame->focus) < 0) frame->focus = CHILDID_SELF;
    for (size_t i = 0; i < change.restructuredCount; ++i)
        Raise(*frame, EVENT_OBJECT_REORDER, keyOf(change.restructured[i]));
    const int* const restructuredEnd = change.restructured + change.restructuredCount;
    const auto restructured = [&](size_t node) {
        return std::find(change.restructured, restructuredEnd, static_cast<int>(node)) != restructuredEnd;
    };
    for (size_t i = 0; i < change.changedCount; ++i) {
        const size_t node = change.changed[i];
        // A table of a new size: its reorder says it all.
        if (node >= tree.count || restructured(node)) continue;
        const bool button = tree.nodes[node].role == ShellAccessRole::RadioButton;
        Raise(*frame, button ? EVENT_OBJECT_STATECHANGE : EVENT_OBJECT_NAMECHANGE, keyOf(static_cast<int>(node)));
    }
    if (change.pressed >= 0 && static_cast<size_t>(change.pressed) < tree.count) {
        frame->focus = keyOf(change.pressed);
        // Only a window with the keyboard has a focus to tell of.
        if (GetFocus() == frame->hwnd) Raise(*frame, EVENT_OBJECT_FOCUS, frame->focus);
    }
    std::wstring said = Joined(change.announcements, change.announcementCount);
    if (!said.empty()) {
        frame->announcement = std::move(said);
        Raise(*frame, EVENT_OBJECT_LIVEREGIONCHANGED, kAnnouncementChild);
    }
}
