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

inline QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a widget stands on the screen, as Qt places it.
inline QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Whether the window manager has framed `w` (a title bar at least).
inline bool framed(const QWidget &w)
{
    return w.frameGeometry().height() > w.height();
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

    // `w`'s frame once the manager has done with it: the same on reads a
    // tenth of a second apart, Qt's events handled meanwhile.
    Frame settledFrame(xcb_window_t w) const
    {
        Frame last = frame(w);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            QTest::qWait(100);
            const Frame now = frame(w);
            if (now == last)
                break;
            last = now;
        }
        return last;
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
    while (!run.waitForFinished(20) && waited.elapsed() < 10000)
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
