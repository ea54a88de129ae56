// The module's entry: the application object that ATK's utility class
// hands the bridge, the bridge's start, the frames coming and going, the
// windows' activation and the keys passed to the bridge's listeners.
#include <FL/Enumerations.H>
#include <atk-bridge.h>
#include <atk/atk.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/shells/fltk/atk/atk_box.h"
#include "platform/shells/fltk/atk/atk_frame.h"
#include "platform/shells/fltk/atk/atk_glib.h"
#include "platform/shells/fltk/atk/atk_module.h"
#include "platform/shells/fltk/atk/atk_objects.h"

// The application's children: the frames, then the message box when one
// is open.
gint lumarow_app_get_n_children(AtkObject*) {
    return static_cast<gint>(Reg().frames.size() + (BoxObject() != nullptr ? 1 : 0));
}

AtkObject* lumarow_app_ref_child(AtkObject*, gint i) {
    const auto& frames = Reg().frames;
    if (i < 0) return nullptr;
    if (static_cast<size_t>(i) < frames.size()) return ATK_OBJECT(g_object_ref(FrameObject(*frames[i])));
    AtkObject* box = static_cast<size_t>(i) == frames.size() ? BoxObject() : nullptr;
    return box != nullptr ? ATK_OBJECT(g_object_ref(box)) : nullptr;
}

AtkObject* Root() {
    Registry& reg = Reg();
    if (reg.root == nullptr) {
        reg.root = ATK_OBJECT(g_object_new(lumarow_app_get_type(), nullptr));
        atk_object_set_role(reg.root, ATK_ROLE_APPLICATION);
        atk_object_set_name(reg.root, reg.programName.c_str());
    }
    return reg.root;
}

namespace {

const gchar* ToolkitName() { return "FLTK"; }

const gchar* ToolkitVersion() {
    static const std::string version = std::to_string(FL_MAJOR_VERSION) + "." +
                                       std::to_string(FL_MINOR_VERSION) + "." +
                                       std::to_string(FL_PATCH_VERSION);
    return version.c_str();
}

// ---- Keys: the bridge listens to every key, as toolkits let it ------------

struct KeyListener {
    guint id;
    AtkKeySnoopFunc listen;
    gpointer data;
};
std::vector<KeyListener> g_keyListeners;
guint g_nextKeyListener = 1;

guint AddKeyListener(AtkKeySnoopFunc listen, gpointer data) {
    // The bridge listens once it has registered the application and
    // learnt that clients are listening: the events it was given before
    // that were lost on the way (seen with at-spi2-core 2.46), so only
    // now is a window's activation told.
    Reg().heard = true;
    g_keyListeners.push_back(KeyListener{g_nextKeyListener, listen, data});
    return g_nextKeyListener++;
}

void RemoveKeyListener(guint id) {
    std::erase_if(g_keyListeners, [id](const KeyListener& l) { return l.id == id; });
}

// Every listener hears the key; it is taken when one of them took it (the
// screen reader's own commands).
bool Key(const AtkKey& key) {
    if (!Reg().serving) return false;
    AtkKeyEventStruct event{};
    event.type = key.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.state;
    event.keyval = key.keysym;
    event.string = const_cast<gchar*>(key.text);
    event.length = static_cast<gint>(std::char_traits<char>::length(key.text));
    event.keycode = static_cast<guint16>(key.keycode);
    event.timestamp = key.time;
    bool taken = false;
    // A listener may remove itself while it is called.
    const std::vector<KeyListener> listeners = g_keyListeners;
    for (const KeyListener& l : listeners)
        if (l.listen(&event, l.data)) taken = true;
    return taken;
}

bool Start(const AtkHost& host, const char* programName) {
    Registry& reg = Reg();
    reg.host = host;
    reg.programName = programName != nullptr ? programName : "";
    // The bridge asks ATK's utility class for the root and the toolkit, and
    // gives it its key listener.
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    util->add_key_event_listener = AddKeyListener;
    util->remove_key_event_listener = RemoveKeyListener;
    // The bridge hooks the signals of the types that exist when it starts
    // ("Atk:AtkWindow:activate" among them): without a window type by
    // then, no window would ever be told active.
    g_type_ensure(ATK_TYPE_WINDOW);
    g_type_ensure(lumarow_frame_get_type());
    // Without an accessibility bus (no session bus) there is no one to serve.
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return false;
    reg.serving = StartGlibInFltk(reg.host);
    return reg.serving;
}

// Screen readers follow the active window: each frame tells when it gains
// or loses the keyboard, a window that had it before the module loaded
// included.
void TellActivation() {
    for (auto& access : Reg().frames) {
        AtkObject* object = FrameObject(*access);
        const bool active = access->Place().focused;
        if (active == access->active) continue;
        access->active = active;
        atk_object_notify_state_change(object, ATK_STATE_ACTIVE, active);
        g_signal_emit_by_name(object, active ? "activate" : "deactivate");
    }
}

void Serve() {
    if (!Reg().serving) return;
    if (Reg().heard) {
        TellActivation();
        TellBoxActivation();
    }
    CatchUpGlibInFltk();
}

void AddFrame(LayerWindow* window, const char* title, const ShellMenu* menu) {
    Registry& reg = Reg();
    auto access = std::make_unique<FrameAccess>();
    access->window = window;
    access->title = title != nullptr ? title : "";
    access->menu = menu;
    reg.frames.push_back(std::move(access));
    const auto index = static_cast<guint>(reg.frames.size() - 1);
    g_signal_emit_by_name(Root(), "children-changed::add", index, FrameObject(*reg.frames.back()));
}

void RemoveFrame(LayerWindow* window) {
    auto& frames = Reg().frames;
    for (size_t i = 0; i < frames.size(); ++i) {
        FrameAccess& access = *frames[i];
        if (access.window != window) continue;
        access.Drop();
        if (access.object != nullptr) {
            g_signal_emit_by_name(Root(), "children-changed::remove", static_cast<guint>(i), access.object);
            MakeDefunct(access.object);
        }
        frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void Changed(LayerWindow* window, const ShellAccessChange& change) {
    FrameAccess* frame = FindFrame(window);
    // Only what a client has read has news to tell.
    if (frame != nullptr && frame->read) frame->Apply(change);
}

void BoxOpened(const char* caption, const char* text) {
    if (Reg().serving) OpenBox(caption, text);
}

void BoxClosed() { CloseBox(); }

}  // namespace

extern "C" const AtkModule* LumarowAtkModule() {
    static const AtkModule module{Start, AddFrame, RemoveFrame, Changed, Serve, BoxOpened, BoxClosed, Key};
    return &module;
}
