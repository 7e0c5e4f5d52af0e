#pragma once
// What the editor takes from the desktop it runs on: the user's folders, the
// primary screen, the window manager's frame and the per-user settings store.
#include <QMargins>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace platform {

inline constexpr const char *organisation = "TURNIX";
inline constexpr const char *application = "Lumaform";

// The user's Documents folder; created (that folder only) when it is missing,
// so a first start on a fresh account can build the working folders inside it.
QString documentsPath();
QString picturesPath();

// Size of the primary screen, or an empty size when there is no screen.
QSize primaryScreenSize();

// The frame (title bar and borders) that the window manager will put around
// `window` in its normal state, in the window's pixels, asked of the window
// manager before the window is shown; nothing where none answers (no X
// server, or a manager that does not tell). Creates the native window.
std::optional<QMargins> windowFrame(QWidget &window);

} // namespace platform
