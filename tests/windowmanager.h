#pragma once
// The window manager's side of a window on the X server a test runs on, read
// and driven from outside the editor as a pager and the user's pointer do:
// the frame it draws, its work area, the maximised state it keeps, a drag by
// the title bar. Everything is in the server's pixels, apart from Qt's.
#include <QElapsedTimer>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QVector>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace windowmanager {

// How long a busy machine may take to map, frame or move a window, in
// milliseconds: waits end as soon as it has, this is only how long a server
// that never does is given.
constexpr int patience = 60000;

inline QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a widget stands on the screen, as Qt places it.
inline QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Where a window stands with the frame its manager put around it.
struct Frame
{
    QRect client;
    QMargins extents;
    QRect rect() const { return client.marginsAdded(extents); }
    bool operator==(const Frame &o) const { return client == o.client && extents == o.extents; }
    QString describe() const
    {
        return QStringLiteral("frame %1 (window %2, frame extents left %3 right %4 top %5 bottom %6)")
            .arg(text(rect()), text(client))
            .arg(extents.left())
            .arg(extents.right())
            .arg(extents.top())
            .arg(extents.bottom());
    }
};

// A connection of the test's own to the X server (DISPLAY).
class Connection
{
public:
    Connection() : c(xcb_connect(nullptr, &screenNumber), &xcb_disconnect)
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!xcb_connection_has_error(c.get()) && screens.rem)
            root = screens.data->root;
    }

    bool ok() const { return root != XCB_WINDOW_NONE; }

    xcb_atom_t atom(const char *name) const
    {
        Reply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(c.get(), xcb_intern_atom(c.get(), 0, uint16_t(strlen(name)), name), nullptr));
        return r ? r->atom : XCB_ATOM_NONE;
    }

    QVector<quint32> property(xcb_window_t w, const char *name, xcb_atom_t type) const
    {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c.get(), xcb_get_property(c.get(), 0, w, atom(name), type, 0, 1024), nullptr));
        if (!r || r->type != type || r->format != 32)
            return {};
        const auto *values = static_cast<const quint32 *>(xcb_get_property_value(r.get()));
        return QVector<quint32>(values, values + xcb_get_property_value_length(r.get()) / 4);
    }

    // The area the manager leaves to windows on the current desktop.
    QRect workArea() const
    {
        const QVector<quint32> areas = property(root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
        const QVector<quint32> current = property(root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
        const int at = 4 * (current.isEmpty() ? 0 : int(current.first()));
        if (areas.size() < at + 4)
            return {};
        return QRect(int(areas.at(at)), int(areas.at(at + 1)), int(areas.at(at + 2)), int(areas.at(at + 3)));
    }

    bool maximised(xcb_window_t w) const
    {
        const QVector<quint32> state = property(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
        return state.contains(atom("_NET_WM_STATE_MAXIMIZED_VERT"))
               && state.contains(atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
    }

    // Asks the manager to maximise `w` or to restore it, as a pager does and
    // as the manager's own title bar button does within it.
    void setMaximised(xcb_window_t w, bool on) const
    {
        xcb_client_message_event_t m = {};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = atom("_NET_WM_STATE");
        m.data.data32[0] = on ? 1 : 0; // add or remove
        m.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        m.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        m.data.data32[3] = 2; // asked by the user, through a pager
        xcb_send_event(c.get(), 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&m));
        xcb_flush(c.get());
    }

    Frame frame(xcb_window_t w) const
    {
        Frame f;
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c.get(), xcb_get_geometry(c.get(), w), nullptr));
        Reply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(c.get(), xcb_translate_coordinates(c.get(), w, root, 0, 0), nullptr));
        if (g && at)
            f.client = QRect(at->dst_x, at->dst_y, g->width, g->height);
        const QVector<quint32> e = property(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        if (e.size() == 4)
            f.extents = QMargins(int(e.at(0)), int(e.at(2)), int(e.at(1)), int(e.at(3)));
        return f;
    }

    bool viewable(xcb_window_t w) const
    {
        Reply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(c.get(), xcb_get_window_attributes(c.get(), w), nullptr));
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // What stands on the screen for `w`: the manager's window that holds it
    // (its ancestor just below the root), border included; nothing while
    // no manager has taken `w` in.
    QRect outline(xcb_window_t w) const
    {
        xcb_window_t top = w;
        for (;;) {
            Reply<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c.get(), xcb_query_tree(c.get(), top), nullptr));
            if (!t)
                return {};
            if (t->parent == XCB_WINDOW_NONE || t->parent == t->root)
                break;
            top = t->parent;
        }
        if (top == w)
            return {};
        Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c.get(), xcb_get_geometry(c.get(), top), nullptr));
        if (!g)
            return {};
        const int border = g->border_width;
        return QRect(g->x, g->y, g->width + 2 * border, g->height + 2 * border);
    }

private:
    template<typename T>
    struct Reply : std::unique_ptr<T, decltype(&std::free)>
    {
        explicit Reply(T *r) : std::unique_ptr<T, decltype(&std::free)>(r, &std::free) {}
    };

    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c;
    xcb_window_t root = XCB_WINDOW_NONE;
};

// Waits, Qt's events handled meanwhile, until the window manager has
// framed `w` and mapped it at the size Qt gave it, and Qt places it where
// the server does; then gives its frame in Qt's pixels. The manager has
// framed it once it has told the frame's extents, a title bar among them,
// and the window it holds `w` in spans just those around `w`, the same on
// two reads a tenth of a second apart. The widget's frameGeometry() is not
// taken: the widget keeps the frame it read on the last event that moved
// or resized it, which may have come while the manager's window was still
// the 1 x 1 it starts at, and then no other may come. A server that has
// not framed `w` within `limit` milliseconds is told in `why`, with what
// stood on it.
inline bool waitFramed(QWidget &w, QRect *frame, QString *why, int limit = patience)
{
    const Connection x;
    if (!x.ok()) {
        *why = QStringLiteral("no connection to the X server");
        return false;
    }
    const auto id = xcb_window_t(w.winId());
    const qreal scale = w.devicePixelRatioF();
    // Qt's pixels to the server's, as Qt rounds them, give or take one.
    auto near = [](int server, qreal own) { return qAbs(server - own) <= 1.0; };
    auto agrees = [&](const Frame &f) {
        const QRect own = w.geometry();
        return near(f.client.x(), own.x() * scale) && near(f.client.y(), own.y() * scale)
               && near(f.client.width(), own.width() * scale) && near(f.client.height(), own.height() * scale);
    };
    QString seen;
    Frame last;
    bool settling = false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < limit) {
        const Frame f = x.frame(id);
        const QRect outline = x.outline(id);
        const bool done = w.isVisible() && x.viewable(id) && f.extents.top() > 0 && outline == f.rect()
                          && agrees(f);
        if (done && settling && f == last) {
            const QMargins e = f.extents;
            *frame = w.geometry().marginsAdded(QMargins(qRound(e.left() / scale), qRound(e.top() / scale),
                                                        qRound(e.right() / scale), qRound(e.bottom() / scale)));
            return true;
        }
        settling = done;
        last = f;
        seen = QStringLiteral("%1, %2, the manager's window at %3; Qt places the window at %4 in its pixels")
                   .arg(f.describe(), x.viewable(id) ? "mapped" : "not mapped", text(outline), text(w.geometry()));
        QTest::qWait(100);
    }
    *why = QStringLiteral("the window manager had not framed the window in %1 s: %2").arg(limit / 1000).arg(seen);
    return false;
}

// Runs xdotool, which moves the pointer and presses its buttons through the
// X server's test input as a hand does, with Qt's events flowing meanwhile.
inline bool xdotool(const QStringList &args)
{
    const QString tool = QStandardPaths::findExecutable("xdotool");
    if (tool.isEmpty())
        return false;
    QProcess run;
    run.start(tool, args);
    QElapsedTimer waited;
    waited.start();
    while (!run.waitForFinished(20) && waited.elapsed() < patience)
        QCoreApplication::processEvents();
    return run.state() == QProcess::NotRunning && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

inline QStringList moveTo(const QPoint &at)
{
    return {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())};
}

// A double click of the first button at `at`.
inline bool doubleClick(const QPoint &at)
{
    return xdotool(moveTo(at) + QStringList{"sleep", "0.1", "click", "--repeat", "2", "--delay", "80", "1"});
}

// Drags with the first button from `from` to `to`, in steps as a hand
// moves, so that the window manager sees a drag start.
inline bool drag(const QPoint &from, const QPoint &to)
{
    QStringList args = moveTo(from) + QStringList{"mousedown", "1"};
    for (int step = 1; step <= 10; ++step)
        args << "sleep" << "0.03" << moveTo(from + (to - from) * step / 10);
    return xdotool(args + QStringList{"sleep", "0.1", "mouseup", "1"});
}

} // namespace windowmanager
