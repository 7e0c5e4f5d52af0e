#pragma once
// The one routine through which the editor writes a file: projects, custom
// elements, colour profiles, settings.xml and the export's files.
//
// The bytes go to a temporary file beside the target, which replaces the
// target only once every byte is known to be on disk: the write, the flush,
// the size on disk and the sync of the temporary file are checked before it
// is put in place, since Qt 5.15's QSaveFile::commit() reports neither a
// failed last flush (a small file on a full disk would otherwise be reported
// saved and left empty) nor a failed sync. The file is synced once: it is
// put in place as commit() would, without commit()'s own second sync (a file
// written in place, the fallback below, still goes through commit()). Any
// failure keeps the old file byte for byte and removes the temporary file.
#include <QByteArray>
#include <QString>

namespace savefile {

enum class Fallback {
    None,
    // When the folder refuses the temporary file but the file itself may be
    // written, write it in place. A failure then puts the old bytes back.
    Direct,
};

// Writes `bytes` to `path`. On failure returns false and sets *error to the
// reason as the system gives it (such as "No space left on device").
bool write(const QString &path, const QByteArray &bytes, QString *error, Fallback fallback = Fallback::None);

} // namespace savefile
