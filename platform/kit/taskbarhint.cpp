#include "platform/kit/taskbarhint.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The states the window carries in its _NET_WM_STATE property now.
std::vector<xcb_atom_t> statesOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmState) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, netWmState, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return {};
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {first, first + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window) {
    Reply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A window that is not mapped carries its states in the property; the window manager reads them
// when it maps the window (the toolkit keeps states it does not know when it maps).
void writeProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmState,
                   xcb_atom_t skipTaskbar, bool skip) {
    std::vector<xcb_atom_t> states = statesOf(c, window, netWmState);
    const bool has = std::find(states.begin(), states.end(), skipTaskbar) != states.end();
    if (has == skip) return;
    if (skip)
        states.push_back(skipTaskbar);
    else
        states.erase(std::remove(states.begin(), states.end(), skipTaskbar), states.end());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
}

// A window the window manager manages (shown or minimised) changes its states only through it.
void askWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmState,
                      xcb_atom_t skipTaskbar, bool skip) {
    const xcb_window_t root = rootOf(c, window);
    if (root == XCB_WINDOW_NONE) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = netWmState;
    message.data.data32[0] = skip ? 1 : 0;  // add or remove
    message.data.data32[1] = skipTaskbar;
    message.data.data32[3] = 1;  // asked by an application
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

}  // namespace

void setSkipTaskbarHint(QWidget* window, bool skip) {
    // Only the xcb platform has windows a window manager sees (offscreen answers as X11 too).
    if (!window || !window->windowHandle() || QGuiApplication::platformName() != u"xcb") return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (netWmState == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) return;
    // Both ways: the window manager ignores the request for a window it does not manage yet, and
    // rewrites the property from its own record for one it does.
    writeProperty(c, id, netWmState, skipTaskbar, skip);
    askWindowManager(c, id, netWmState, skipTaskbar, skip);
    xcb_flush(c);
}

}  // namespace platform
