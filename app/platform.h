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
// manager before the window is shown (and so the native window is created);
// no margins on an X server where no window manager runs; nothing where that
// is not known (not on X, or a manager that does not tell).
std::optional<QMargins> windowFrame(QWidget &window);

} // namespace platform
