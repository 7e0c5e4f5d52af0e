#pragma once
// What the editor takes from the desktop it runs on: the user's folders, the
// primary screen and the per-user settings store.
#include <QSize>
#include <QString>

namespace platform {

inline constexpr const char *organisation = "TURNIX";
inline constexpr const char *application = "Lumaform";

// The user's Documents folder; created (that folder only) when it is missing,
// so a first start on a fresh account can build the working folders inside it.
QString documentsPath();
QString picturesPath();

// Size of the primary screen, or an empty size when there is no screen.
QSize primaryScreenSize();

} // namespace platform
