// The client area's IAccessible objects: names, roles, states and places
// read from the layer's description of the window, hit tests, presses, and
// the children enumerated with their child ids.
#include "platform/win32/win32_accessible.h"

#include <string>
#include <vector>

#include "platform/win32/win32_frame_proc.h"

void HoldFrameAccess(FrameAccess* access) { ++access->references; }

void ReleaseFrameAccess(FrameAccess* access) {
    if (--access->references == 0) delete access;
}

namespace {

constexpr int kClientArea = -1;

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

void SetEmpty(VARIANT* v) { V_VT(v) = VT_EMPTY; }

void SetLong(VARIANT* v, LONG value) {
    V_VT(v) = VT_I4;
    V_I4(v) = value;
}

void SetDispatch(VARIANT* v, IDispatch* dispatch) {
    V_VT(v) = VT_DISPATCH;
    V_DISPATCH(v) = dispatch;
}

class FrameAccessible final : public IAccessible, public IEnumVARIANT {
public:
    FrameAccessible(FrameAccess* access, int index)
        : access_(access), index_(index), generation_(access->generation) {
        HoldFrameAccess(access_);
    }
    FrameAccessible(const FrameAccessible&) = delete;
    FrameAccessible& operator=(const FrameAccessible&) = delete;

    // IUnknown (through either base).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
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
        if (!Live()) return E_FAIL;
        if (index_ == kClientArea) {
            // The window itself, as the system describes it.
            const auto fromWindow = access_->libraries->accessibleObjectFromWindow;
            if (fromWindow == nullptr) return S_FALSE;
            return fromWindow(access_->hwnd, static_cast<DWORD>(OBJID_WINDOW), kIidDispatch,
                              reinterpret_cast<void**>(parent));
        }
        *parent = NewFrameAccessible(access_, Tree().nodes[index_].parent);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        if (!Live()) return E_FAIL;
        *count = static_cast<LONG>(Children(index_).size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        if (node == kClientArea || !HasChildren(node)) return S_FALSE;
        *out = NewFrameAccessible(access_, node);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (name == nullptr) return E_POINTER;
        *name = nullptr;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        if (node != kClientArea) return Text(WideFromUtf8(Tree().nodes[node].name), name);
        std::wstring title(static_cast<size_t>(GetWindowTextLengthW(access_->hwnd)) + 1, L'\0');
        const int length = GetWindowTextW(access_->hwnd, title.data(), static_cast<int>(title.size()));
        title.resize(static_cast<size_t>(length));
        return Text(title, name);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        SetEmpty(role);
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        SetLong(role, node == kClientArea ? ROLE_SYSTEM_CLIENT : RoleOf(Tree().nodes[node].role));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        SetEmpty(state);
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        LONG flags = 0;
        if (node == kClientArea) {
            if (GetFocus() == access_->hwnd) flags |= STATE_SYSTEM_FOCUSED;
        } else if (Tree().nodes[node].checked) {
            flags |= STATE_SYSTEM_CHECKED;
        }
        SetLong(state, flags);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (action == nullptr) return E_POINTER;
        *action = nullptr;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        if (node == kClientArea || !Tree().nodes[node].pressable) return S_FALSE;
        return Text(Tree().nodes[node].role == ShellAccessRole::RadioButton ? L"Check" : L"Click", action);
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        if (found != S_OK) return found;
        if (node == kClientArea || !Tree().nodes[node].pressable) return DISP_E_MEMBERNOTFOUND;
        // Handled by the layer's loop once this call has returned.
        LayerAccessPress(access_->window, static_cast<size_t>(node));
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
        for (int node : Children(index_)) {
            const RECT place = OnScreen(node);
            if (!PtInRect(&place, p)) continue;
            if (HasChildren(node))
                SetDispatch(out, NewFrameAccessible(access_, node));
            else
                SetLong(out, node + 1);
            return S_OK;
        }
        const RECT own = OnScreen(index_);
        if (!PtInRect(&own, p)) return S_FALSE;
        SetLong(out, CHILDID_SELF);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        SetEmpty(out);
        if (!Live()) return E_FAIL;
        // Only the client area itself takes the keyboard.
        if (index_ != kClientArea || GetFocus() != access_->hwnd) return S_FALSE;
        SetLong(out, CHILDID_SELF);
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
    HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* end) override {
        if (end != nullptr) SetEmpty(end);
        return DISP_E_MEMBERNOTFOUND;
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
        const std::vector<int> children = Children(index_);
        ULONG given = 0;
        for (; given < wanted && next_ < children.size(); ++given, ++next_) {
            const int node = children[next_];
            if (HasChildren(node))
                SetDispatch(&out[given], NewFrameAccessible(access_, node));
            else
                SetLong(&out[given], node + 1);
        }
        if (fetched != nullptr) *fetched = given;
        return given == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        if (!Live()) return E_FAIL;
        const size_t children = Children(index_).size();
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
        auto* copy = new FrameAccessible(access_, index_);
        copy->generation_ = generation_;
        copy->next_ = next_;
        *out = copy;
        return S_OK;
    }

private:
    ~FrameAccessible() { ReleaseFrameAccess(access_); }

    // The frame is there and, for a node, its structure is the one this
    // object was made for.
    bool Live() const {
        return access_->window != nullptr && FrameOf(access_->hwnd) != nullptr &&
               (index_ == kClientArea || generation_ == access_->generation);
    }

    ShellAccessTree Tree() const { return LayerAccessTree(access_->window); }

    // The node a child id names: CHILDID_SELF this object's own, otherwise
    // the node of that index plus one.
    HRESULT Resolve(const VARIANT& child, int* node) const {
        if (!Live()) return E_FAIL;
        if (V_VT(&child) != VT_I4) return E_INVALIDARG;
        const LONG id = V_I4(&child);
        if (id == CHILDID_SELF) {
            *node = index_;
            return S_OK;
        }
        if (id < 1 || static_cast<size_t>(id) > Tree().count) return E_INVALIDARG;
        *node = id - 1;
        return S_OK;
    }

    std::vector<int> Children(int parent) const {
        const ShellAccessTree tree = Tree();
        std::vector<int> children;
        for (size_t i = 0; i < tree.count; ++i)
            if (tree.nodes[i].parent == parent) children.push_back(static_cast<int>(i));
        return children;
    }

    bool HasChildren(int node) const { return !Children(node).empty(); }

    // The node's rectangle on the screen: the layer's pixels are scale x
    // scale blocks from the client area's corner.
    RECT OnScreen(int node) const {
        POINT origin{0, 0};
        ClientToScreen(access_->hwnd, &origin);
        if (node == kClientArea) {
            RECT client{};
            GetClientRect(access_->hwnd, &client);
            return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
        }
        const FrameState* frame = FrameOf(access_->hwnd);
        const int k = frame != nullptr ? frame->scale : 1;
        const ShellRect& r = Tree().nodes[node].rect;
        return RECT{origin.x + r.left * k, origin.y + r.top * k, origin.x + r.right * k,
                    origin.y + r.bottom * k};
    }

    HRESULT Text(const std::wstring& text, BSTR* out) const {
        *out = access_->libraries->sysAllocString(text.c_str());
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    static std::wstring WideFromUtf8(const char* text) {
        const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
        if (n <= 1) return std::wstring();
        std::wstring wide(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
        wide.resize(static_cast<size_t>(n - 1));
        return wide;
    }

    HRESULT Nothing(const VARIANT& child, BSTR* out) const {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        int node = 0;
        const HRESULT found = Resolve(child, &node);
        return found == S_OK ? S_FALSE : found;
    }

    FrameAccess* access_;
    int index_;
    int generation_;
    ULONG references_ = 1;
    size_t next_ = 0;
};

}  // namespace

IAccessible* NewFrameAccessible(FrameAccess* access, int index) { return new FrameAccessible(access, index); }
