#include "platform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// The 32-bit values of `window`'s property `name`.
QVector<quint32> cardinals(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr), &std::free);
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QVector<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t rootOf(xcb_connection_t *c, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    return screens.rem ? screens.data->root : XCB_WINDOW_NONE;
}

// Whether a window manager runs on the screen: one that follows the
// conventions between clients (ICCCM) owns the screen's WM_Sn selection, and
// one that follows the desktop's window manager standard (EWMH) names a live
// window of its own on the root window.
bool managerRuns(xcb_connection_t *c, int screenNumber, xcb_window_t root)
{
    const QByteArray selection = "WM_S" + QByteArray::number(screenNumber);
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom(c, selection.constData())), nullptr),
        &std::free);
    if (owner && owner->owner != XCB_WINDOW_NONE)
        return true;
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const QVector<quint32> named = cardinals(c, root, check, XCB_ATOM_WINDOW);
    return !named.isEmpty() && cardinals(c, named.first(), check, XCB_ATOM_WINDOW) == named;
}

// The frame's extents (left, right, top, bottom, in the X server's pixels)
// that the window manager gives for `window`, asked as the desktop's window
// manager standard (EWMH) lets a client ask before it maps its window.
QVector<quint32> frameExtents(xcb_connection_t *c, xcb_window_t root, xcb_window_t window)
{
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE
        || !cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request))
        return {};

    // The answer comes as a change of the window's property: this
    // connection hears of it too.
    const uint32_t heard = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &heard);
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    // The manager answers at once as a rule; one that keeps the start
    // waiting longer is not waited for.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QVector<quint32> values = cardinals(c, window, extents, XCB_ATOM_CARDINAL);
        const qint64 left = 1000 - waited.elapsed();
        if (values.size() == 4 || left <= 0)
            return values;
        // A change read along with the last reply waits in the queue, not
        // on the socket: look again at once.
        bool queued = false;
        while (xcb_generic_event_t *event = xcb_poll_for_queued_event(c)) {
            std::free(event);
            queued = true;
        }
        if (queued)
            continue;
        pollfd server = {xcb_get_file_descriptor(c), POLLIN, 0};
        if (poll(&server, 1, int(left)) < 0 && errno != EINTR)
            return {};
        while (xcb_generic_event_t *event = xcb_poll_for_event(c))
            std::free(event);
        if (xcb_connection_has_error(c))
            return {};
    }
}

} // namespace

namespace platform {

QString documentsPath()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!path.isEmpty() && !QDir(path).exists())
        QDir().mkdir(path);
    return path;
}

QString picturesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QSize primaryScreenSize()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize();
}

std::optional<QMargins> windowFrame(QWidget &window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    const xcb_window_t id = xcb_window_t(window.winId());
    // A connection of the editor's own to the server Qt uses (the one
    // DISPLAY names), so that no event meant for Qt is taken from it.
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, &screenNumber),
                                                                      &xcb_disconnect);
    const xcb_window_t root = xcb_connection_has_error(c.get()) ? XCB_WINDOW_NONE : rootOf(c.get(), screenNumber);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    // Nothing frames a window on a bare X server.
    if (!managerRuns(c.get(), screenNumber, root))
        return QMargins();
    const QVector<quint32> e = frameExtents(c.get(), root, id);
    // A frame wider than any screen is not one to fit a window in.
    if (e.size() != 4 || *std::max_element(e.begin(), e.end()) > 10000)
        return std::nullopt;
    // Whole pixels of the window that cover the server's.
    const qreal ratio = window.devicePixelRatioF();
    auto px = [ratio](quint32 v) { return int(std::ceil(v / ratio - 0.001)); };
    return QMargins(px(e.at(0)), px(e.at(2)), px(e.at(1)), px(e.at(3)));
}

} // namespace platform
