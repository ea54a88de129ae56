// GLib's main context inside the program's loop (FLTK's), as an external
// loop drives it: prepare, query, wait (FLTK's select), check, dispatch.
// The loop is the host's: its descriptors and timeout.
#include "platform/shells/fltk/atk/atk_glib.h"

#include <FL/Enumerations.H>
#include <glib.h>

#include <vector>

namespace {

struct GlibInFltk {
    const AtkHost* host = nullptr;
    GMainContext* context = nullptr;
    // The descriptors of the last query, as FLTK watches them.
    std::vector<GPollFD> fds;
    gint priority = 0;
    bool prepared = false;
};

GlibInFltk g_glib;

void Cycle();

void OnReady(int /*fd*/, void*) { Cycle(); }
void OnTimeout(void*) { Cycle(); }

int FltkEvents(gushort events) {
    int when = 0;
    if (events & (G_IO_IN | G_IO_PRI)) when |= FL_READ;
    if (events & G_IO_OUT) when |= FL_WRITE;
    if (events & (G_IO_ERR | G_IO_HUP)) when |= FL_EXCEPT;
    return when;
}

bool SameWatch(const std::vector<GPollFD>& a, const std::vector<GPollFD>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].fd != b[i].fd || a[i].events != b[i].events) return false;
    return true;
}

// Asks the context what to wait for, and has FLTK wait for it.
void Prepare() {
    gint timeout = -1;
    const bool ready = g_main_context_prepare(g_glib.context, &g_glib.priority);
    std::vector<GPollFD> fds(g_glib.fds.size() < 4 ? 4 : g_glib.fds.size());
    for (;;) {
        const gint n = g_main_context_query(g_glib.context, g_glib.priority, &timeout, fds.data(),
                                            static_cast<gint>(fds.size()));
        if (static_cast<size_t>(n) <= fds.size()) {
            fds.resize(static_cast<size_t>(n));
            break;
        }
        fds.resize(static_cast<size_t>(n));
    }
    if (!SameWatch(fds, g_glib.fds)) {
        for (const GPollFD& f : g_glib.fds) g_glib.host->unwatch(f.fd);
        for (const GPollFD& f : fds) g_glib.host->watch(f.fd, FltkEvents(f.events), OnReady);
    }
    g_glib.fds = std::move(fds);
    g_glib.host->cancelTimeout(OnTimeout);
    if (ready) timeout = 0;
    if (timeout >= 0) g_glib.host->timeout(timeout / 1000.0, OnTimeout);
    g_glib.prepared = true;
}

// Runs the sources that are ready, then prepares the next wait.
void Cycle() {
    if (g_glib.prepared) {
        g_glib.prepared = false;
        // FLTK said which descriptor woke it, not what it is ready for:
        // a poll that does not wait says that of each.
        for (GPollFD& f : g_glib.fds) f.revents = 0;
        g_poll(g_glib.fds.data(), static_cast<guint>(g_glib.fds.size()), 0);
        if (g_main_context_check(g_glib.context, g_glib.priority, g_glib.fds.data(),
                                 static_cast<gint>(g_glib.fds.size())))
            g_main_context_dispatch(g_glib.context);
    }
    Prepare();
}

}  // namespace

bool StartGlibInFltk(const AtkHost& host) {
    if (g_glib.context != nullptr) return true;
    g_glib.host = &host;
    GMainContext* context = g_main_context_default();
    // The program's one thread owns the context for good.
    if (!g_main_context_acquire(context)) return false;
    g_glib.context = context;
    Prepare();
    return true;
}

void CatchUpGlibInFltk() {
    if (g_glib.context != nullptr) Cycle();
}
