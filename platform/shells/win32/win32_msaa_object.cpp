// The client area's IAccessible objects: names, roles, states and places
// read from the layer's description of the window, hit tests, presses, and
// the children enumerated with their child ids.
#include "platform/shells/win32/win32_msaa_object.h"

#include <algorithm>
#include <utility>

#include "platform/shell_kit/access_tree.h"
#include "platform/shells/win32/win32_frame_proc.h"

// Answers a screen reader's questions about a window's client area from the layer's current
// description, which is asked for again on each question rather than stored. One class serves as
// both the accessible object and the enumerator of its children, and it remembers a key instead of
// a node index, since indexes shift when the description changes. A question first checks that the
// frame and the node still exist, then turns the child id into a node index and reads that node.
// Objects share one counted MsaaFrame, which can outlive the window. The frame's keys must match
// the description position by position, so both have to change together before the next question.
std::wstring WideFromUtf8(const char* text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    // With length -1 the count includes the terminating null, so 1 means empty text and 0 a failed
    // conversion; both give an empty string. For "Ok" n is 3, and the final resize to 2 drops the
    // null.
    if (n <= 1) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

// A plain count, not an interlocked one: it relies on the single-threaded apartment that
// StartMsaaRuntime insists on.
void HoldMsaaFrame(MsaaFrame* frame) { ++frame->references; }

// The count starts at 1 for the window's side, which EndMsaaFrame gives back. Whichever side lets
// go last deletes the frame, so the pointer must not be used after this call.
void ReleaseMsaaFrame(MsaaFrame* frame) {
    if (--frame->references == 0) delete frame;
}

// The position in keys is the node index. The -1 for "not found" has the same value as
// kClientArea, so a caller must rule out failure before using the result as a node, as Live and
// Resolve do.
int NodeOfKey(const MsaaFrame& frame, LONG key) {
    const auto at = std::find(frame.keys.begin(), frame.keys.end(), key);
    return at == frame.keys.end() ? -1 : static_cast<int>(at - frame.keys.begin());
}

// nextKey runs on and is not reset, so a key from an earlier description is not given to a
// different node. It starts at 1 because 0 is CHILDID_SELF: three first nodes get 1, 2 and 3, and
// nextKey becomes 4.
void KeyNewNodes(MsaaFrame& frame, size_t count) {
    frame.keys.clear();
    for (size_t i = 0; i < count; ++i) frame.keys.push_back(frame.nextKey++);
}

// With keys {1, 2, 3}, nextKey 4 and previous {0, -1, 2}, the result is {1, 4, 3} and nextKey 5. A
// null previous, or an index beyond the old keys, also gives a new key. An old index should appear
// once at most: two nodes with one key could not be told apart, and NodeOfKey would find the
// first.
void KeyKeptNodes(MsaaFrame& frame, const int* previous, size_t count) {
    std::vector<LONG> keys(count);
    for (size_t i = 0; i < count; ++i) {
        const int was = previous != nullptr ? previous[i] : -1;
        keys[i] = was >= 0 && static_cast<size_t>(was) < frame.keys.size() ? frame.keys[static_cast<size_t>(was)]
                                                                           : frame.nextKey++;
    }
    // Replaced only after the loop, because the loop still reads the old keys by their old
    // positions.
    frame.keys = std::move(keys);
}

namespace {

// The announcement as a node index (below kClientArea), and no node.
constexpr int kAnnouncement = -2;
constexpr int kNone = -3;

// There is no default case, so a compiler that checks enum switches can point out a role added
// without a mapping. A value outside the cases ends as ROLE_SYSTEM_CLIENT.
LONG RoleOf(ShellAccessRole role) {
    switch (role) {
        case ShellAccessRole::Table: return ROLE_SYSTEM_TABLE;
        case ShellAccessRole::Cell: return ROLE_SYSTEM_CELL;
        case ShellAccessRole::Group: return ROLE_SYSTEM_GROUPING;
        case ShellAccessRole::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
        case ShellAccessRole::StatusBar: return ROLE_SYSTEM_STATUSBAR;
        case ShellAccessRole::Label: return ROLE_SYSTEM_STATICTEXT;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Overwrites without VariantClear, because an out parameter may arrive uninitialised. It must not
// be used on a VARIANT that already owns something, which would leak.
void SetEmpty(VARIANT* v) { V_VT(v) = VT_EMPTY; }

void SetLong(VARIANT* v, LONG value) {
    V_VT(v) = VT_I4;
    V_I4(v) = value;
}

// Takes over the caller's reference without an AddRef. ObjectOf returns an object with one
// reference, and that one passes to the receiver of the VARIANT.
void SetDispatch(VARIANT* v, IDispatch* dispatch) {
    V_VT(v) = VT_DISPATCH;
    V_DISPATCH(v) = dispatch;
}

// The two bases share one reference count and one enumeration position. Answers create a new
// object each time, so two objects may stand for the same node; the key is what they have in
// common. The private destructor leaves Release as the way to end one.
class MsaaObject final : public IAccessible, public IEnumVARIANT {
public:
    // `key`: the node's child id, CHILDID_SELF for the client area.
    MsaaObject(MsaaFrame* frame, LONG key) : frame_(frame), key_(key) { HoldMsaaFrame(frame_); }
    // A copied object would carry frame_ without a HoldMsaaFrame, and its destructor would then
    // release a reference it did not own.
    MsaaObject(const MsaaObject&) = delete;
    MsaaObject& operator=(const MsaaObject&) = delete;

    // IUnknown (through either base).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        // The bases lie at different addresses, so the casts matter. IUnknown is answered through
        // IAccessible whichever base was asked, because COM compares objects by that pointer.
        if (IsEqualGUID(iid, kIidUnknown) || IsEqualGUID(iid, kIidDispatch) ||
            IsEqualGUID(iid, kIidAccessible))
            *out = static_cast<IAccessible*>(this);
        else if (IsEqualGUID(iid, kIidEnumVariant))
            *out = static_cast<IEnumVARIANT*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because references_ is gone after delete this.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: no type information; screen readers call the methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_POINTER;
        *parent = nullptr;
        // Live comes before Index here and in the other methods: for a dropped node Index would
        // give -1, which reads as the client area.
        if (!Live()) return E_FAIL;
        const int index = Index();
        if (index == kClientArea) {
            // The window itself, as the system describes it.
            const auto fromWindow = frame_->runtime->accessibleObjectFromWindow;
            // StartMsaaRuntime succeeds even without this function, so it can be null here; the
            // client area then reports no parent.
            if (fromWindow == nullptr) return S_FALSE;
            return fromWindow(frame_->hwnd, static_cast<DWORD>(OBJID_WINDOW), kIidDispatch,
                              reinterpret_cast<void**>(parent));
        }
        *parent = ObjectOf(Tree().nodes[index].parent);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        if (!Live()) return E_FAIL;
        *count = static_cast<LONG>(Children(Index()).size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        // S_FALSE with a null object tells the caller that the child is a simple element, to be
        // asked about through this object with its child id. The test for node < 0 also keeps the
        // announcement from reaching ObjectOf, which would make a client area object of it.
        if (node < 0 || !HasChildren(node)) return S_FALSE;
        *out = ObjectOf(node);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (name == nullptr) return E_POINTER;
        *name = nullptr;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        if (node == kAnnouncement) return Text(frame_->announcement, name);
        if (node != kClientArea) return Text(WideFromUtf8(Tree().nodes[node].name), name);
        // One extra place for the terminating null. The length asked for beforehand may be larger
        // than the text, so the string is cut to what GetWindowTextW reports as copied.
        std::wstring title(static_cast<size_t>(GetWindowTextLengthW(frame_->hwnd)) + 1, L'\0');
        const int length = GetWindowTextW(frame_->hwnd, title.data(), static_cast<int>(title.size()));
        title.resize(static_cast<size_t>(length));
        return Text(title, name);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        SetEmpty(role);
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        // Both special nodes are negative and have to be sorted out before nodes is indexed.
        SetLong(role, node == kClientArea     ? ROLE_SYSTEM_CLIENT
                      : node == kAnnouncement ? ROLE_SYSTEM_STATICTEXT
                                              : RoleOf(Tree().nodes[node].role));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        SetEmpty(state);
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        SetLong(state, StateOf(node));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (action == nullptr) return E_POINTER;
        *action = nullptr;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        if (node < 0 || !Tree().nodes[node].pressable) return S_FALSE;
        return Text(Tree().nodes[node].role == ShellAccessRole::RadioButton ? L"Check" : L"Click", action);
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        // The order decides the answer: a node without an action is refused as such even while the
        // window is disabled, and E_FAIL is left for a press that could work later.
        if (node < 0 || !Tree().nodes[node].pressable) return DISP_E_MEMBERNOTFOUND;
        // A message box is open: the press would be dropped.
        if (!IsWindowEnabled(frame_->hwnd)) return E_FAIL;
        // Handled by the layer's loop once this call has returned.
        LayerAccessPress(frame_->window, static_cast<size_t>(node));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        *left = *top = *width = *height = 0;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        const RECT r = OnScreen(node);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }

    // The child (or grandchild's container) under a point on the screen.
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        SetEmpty(out);
        if (!Live()) return E_FAIL;
        const POINT p{x, y};
        const int index = Index();
        // Only direct children are tried, and the first that contains the point wins. For a
        // container the caller gets an object and goes deeper by asking that one in turn. PtInRect
        // leaves out the right and bottom edges, so neighbours that share an edge do not both
        // match.
        for (int node : Children(index)) {
            const RECT place = OnScreen(node);
            if (!PtInRect(&place, p)) continue;
            if (HasChildren(node))
                SetDispatch(out, ObjectOf(node));
            else
                SetLong(out, frame_->keys[static_cast<size_t>(node)]);
            return S_OK;
        }
        // Tested after the children, since a point on a child usually lies within this rectangle
        // too and would be answered as CHILDID_SELF.
        const RECT own = OnScreen(index);
        if (!PtInRect(&own, p)) return S_FALSE;
        SetLong(out, CHILDID_SELF);
        return S_OK;
    }

    // The client area answers for its focus (the node pressed last); a
    // container, for itself.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        SetEmpty(out);
        if (!Live()) return E_FAIL;
        if (GetFocus() != frame_->hwnd) return S_FALSE;
        const LONG focus = frame_->focus;
        // Covers both the client area with no node focused (0 equals 0) and a container that is
        // itself the focused node.
        if (focus == key_) {
            SetLong(out, CHILDID_SELF);
            return S_OK;
        }
        // The focused key may belong to a node the description has since dropped; then there is no
        // focus to report. Otherwise, with focus 5 on a node without children, the client area
        // answers with child id 5.
        const int node = NodeOfKey(*frame_, focus);
        if (key_ != CHILDID_SELF || node < 0) return S_FALSE;
        if (HasChildren(node))
            SetDispatch(out, ObjectOf(node));
        else
            SetLong(out, focus);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        SetEmpty(out);
        return Live() ? S_FALSE : E_FAIL;
    }

    // What the description does not say.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override { return Nothing(child, out); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return Nothing(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override { return Nothing(child, out); }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return Nothing(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (topic != nullptr) *topic = 0;
        return Nothing(child, file);
    }
    // The first or last child (from the object itself) and the next or
    // previous sibling, in the description's order; no spatial directions.
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        SetEmpty(end);
        int node = 0;
        const HRESULT found = Resolve(start, &node);
        if (found != S_OK) return found;
        if (node == kAnnouncement) return S_FALSE;
        // Kept in a named local so that the lists referred to below stay valid until the target is
        // chosen.
        const AccessChildren children(Tree());
        int target = kNone;
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            // V_I4 can be read because Resolve has already refused types other than VT_I4. A
            // simple element has no children to step into, so only the object itself may be the
            // start.
            if (V_I4(&start) != CHILDID_SELF) return E_INVALIDARG;
            const std::vector<int>& own = children.Of(node);
            if (!own.empty()) target = direction == NAVDIR_FIRSTCHILD ? own.front() : own.back();
        } else if ((direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) && node != kClientArea) {
            const std::vector<int>& siblings = children.Of(children.ParentOf(node));
            // From position 2 of five siblings, next is 3 and previous is 1. From position 0,
            // previous is -1, which must be caught before the cast to size_t turns it into a huge
            // number.
            const int at = children.IndexInParent(node) + (direction == NAVDIR_NEXT ? 1 : -1);
            if (at >= 0 && static_cast<size_t>(at) < siblings.size()) target = siblings[static_cast<size_t>(at)];
        } else {
            // Spatial directions and the client area's own siblings end here as unsupported, while
            // a supported direction with nothing there gives S_FALSE.
            return DISP_E_MEMBERNOTFOUND;
        }
        if (target == kNone) return S_FALSE;
        if (HasChildren(target))
            SetDispatch(end, ObjectOf(target));
        else
            SetLong(end, frame_->keys[static_cast<size_t>(target)]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

    // IEnumVARIANT: the children in order, containers as objects and the
    // others as child ids (what AccessibleChildren hands a screen reader).
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* fetched) override {
        if (fetched != nullptr) *fetched = 0;
        if (out == nullptr) return E_POINTER;
        if (!Live()) return E_FAIL;
        // The list is read afresh, so next_ counts into the children as they are now; if they have
        // become fewer, the loop simply stops early.
        const std::vector<int> children = Children(Index());
        ULONG given = 0;
        for (; given < wanted && next_ < children.size(); ++given, ++next_) {
            const int node = children[next_];
            if (HasChildren(node))
                SetDispatch(&out[given], ObjectOf(node));
            else
                SetLong(&out[given], frame_->keys[static_cast<size_t>(node)]);
        }
        if (fetched != nullptr) *fetched = given;
        // With five children, next_ at 3 and four wanted, two are given, next_ becomes 5 and the
        // answer is S_FALSE.
        return given == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        if (!Live()) return E_FAIL;
        const size_t children = Children(Index()).size();
        // With five children and next_ at 3, skipping 2 reaches 5 and succeeds; skipping 3 reaches
        // 6, is put back to 5 and gives S_FALSE.
        next_ += count;
        if (next_ <= children) return S_OK;
        next_ = children;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (out == nullptr) return E_POINTER;
        // The copy starts with one reference, which goes to the caller, and takes its own hold on
        // the frame. Its position then moves independently of this object's.
        auto* copy = new MsaaObject(frame_, key_);
        copy->next_ = next_;
        *out = copy;
        return S_OK;
    }

private:
    ~MsaaObject() { ReleaseMsaaFrame(frame_); }

    // The frame is there and, for a node, the layer has kept it.
    bool Live() const {
        // EndMsaaFrame clears window, so that test comes first and the old window handle is not
        // looked up after the frame has gone.
        return frame_->window != nullptr && FrameOf(frame_->hwnd) != nullptr &&
               (key_ == CHILDID_SELF || NodeOfKey(*frame_, key_) >= 0);
    }

    // This object's node (kClientArea for the client area); Live() first.
    int Index() const { return key_ == CHILDID_SELF ? kClientArea : NodeOfKey(*frame_, key_); }

    // Callers index nodes with positions found in keys, so this is only valid while keys has been
    // rebuilt for the same description.
    ShellAccessTree Tree() const { return LayerAccessTree(frame_->window); }

    // A negative parent index therefore gives the client area's object in get_accParent.
    IAccessible* ObjectOf(int node) const { return NewMsaaObject(frame_, node); }

    // The node a child id names: CHILDID_SELF this object's own, the
    // announcement's, or a node's key.
    HRESULT Resolve(const VARIANT& child, int* node) const {
        // Callers must check the HRESULT before the node: an unknown id also leaves -1 there, the
        // value of kClientArea. A key is accepted on whichever object is asked, not only on the
        // node's own container.
        if (!Live()) return E_FAIL;
        if (V_VT(&child) != VT_I4) return E_INVALIDARG;
        const LONG id = V_I4(&child);
        if (id == CHILDID_SELF) {
            *node = Index();
            return S_OK;
        }
        if (id == kAnnouncementChild) {
            *node = kAnnouncement;
            return S_OK;
        }
        *node = NodeOfKey(*frame_, id);
        return *node >= 0 ? S_OK : E_INVALIDARG;
    }

    // While a message box is open its owner is disabled, and so is all of
    // it: a screen reader passes over what lies beneath the box.
    LONG StateOf(int node) const {
        LONG flags = IsWindowEnabled(frame_->hwnd) ? 0 : STATE_SYSTEM_UNAVAILABLE;
        const bool keyboard = GetFocus() == frame_->hwnd;
        if (node == kAnnouncement) return flags | STATE_SYSTEM_READONLY;
        if (node == kClientArea) {
            flags |= STATE_SYSTEM_FOCUSABLE;
            if (keyboard && frame_->focus == CHILDID_SELF) flags |= STATE_SYSTEM_FOCUSED;
            return flags;
        }
        const ShellAccessNode& n = Tree().nodes[node];
        if (n.checked) flags |= STATE_SYSTEM_CHECKED;
        if (n.pressable) flags |= STATE_SYSTEM_FOCUSABLE;
        // focus holds a key, not an index, so it is compared through keys and stays with its node
        // when the indexes move.
        if (keyboard && frame_->focus == frame_->keys[static_cast<size_t>(node)]) flags |= STATE_SYSTEM_FOCUSED;
        return flags;
    }

    std::vector<int> Children(int parent) const { return AccessChildren(Tree()).Of(parent); }

    // Decides between an object and a child id in get_accChild, accHitTest, get_accFocus,
    // accNavigate and Next. They have to agree, or a reader would be given an id in one place and
    // refused or given an object in another.
    bool HasChildren(int node) const { return !Children(node).empty(); }

    // The node's rectangle on the screen: the layer's pixels are scale x
    // scale blocks from the client area's corner. The announcement has the
    // client area's.
    RECT OnScreen(int node) const {
        POINT origin{0, 0};
        ClientToScreen(frame_->hwnd, &origin);
        // GetClientRect starts at 0, 0, so its right and bottom are the size, and adding the
        // origin gives screen edges.
        if (node < 0) {
            RECT client{};
            GetClientRect(frame_->hwnd, &client);
            return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
        }
        const FrameState* frame = FrameOf(frame_->hwnd);
        // With the origin at (100, 50), a scaled rectangle of 20, 40, 60, 80 becomes 120, 90, 160,
        // 130 on the screen.
        const ShellRect r = ScaledRect(Tree().nodes[node].rect, frame != nullptr ? frame->scale : 1);
        return RECT{origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
    }

    // The caller owns the BSTR and frees it. An empty text still allocates an empty BSTR, so null
    // means that memory ran out.
    HRESULT Text(const std::wstring& text, BSTR* out) const {
        *out = frame_->runtime->sysAllocString(text.c_str());
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // The child is resolved although nothing is read from it, so a bad id or a vanished frame
    // still fails instead of passing for an element without the property.
    HRESULT Nothing(const VARIANT& child, BSTR* out) const {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        return found == S_OK ? S_FALSE : found;
    }

    MsaaFrame* frame_;
    // Fixed for the object's life. If the layer drops the node, the key is no longer found and
    // Live turns false.
    LONG key_;
    // Starts at 1 for whoever creates the object, so creation needs no AddRef.
    ULONG references_ = 1;
    size_t next_ = 0;
};

}  // namespace

// The index is turned into a key at once and must lie within keys. Negative values all give the
// client area, so kAnnouncement must not be passed.
IAccessible* NewMsaaObject(MsaaFrame* frame, int index) {
    const LONG key = index < 0 ? CHILDID_SELF : frame->keys[static_cast<size_t>(index)];
    return new MsaaObject(frame, key);
}
