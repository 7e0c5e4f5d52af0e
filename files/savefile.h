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

#include <functional>
#include <new>
#include <optional>

class QIODevice;

namespace savefile {

enum class Fallback {
    None,
    // When the folder refuses the temporary file but the file itself may be
    // written, write it in place. A failure then puts the old bytes back.
    Direct,
};

// Why `path` is not written through (empty when it may be): it is a symbolic
// link whose target is not a regular file (a pipe, a device, a folder, a link
// to nothing, a loop of links). A link to a regular file is written through
// and stays a link; anything else would be replaced by a regular file (a link
// to /dev/null would replace /dev/null) or created where the link points.
// The text names the link and its target.
QString linkProblem(const QString &path);

// What a file system node that is not a regular file is, for messages: "a
// folder", "a pipe", "a device", "a socket", else "not a regular file".
const char *nodeKind(unsigned mode);

// What a write put in its file, taken as the bytes went to it: their count
// and their CRC-32 (the sum a zip keeps of each entry). Whoever reads the
// file later can tell by these that it still holds exactly those bytes. A
// filler that goes back over what it wrote (an archive filling in its
// headers) still gets the sum of what the file ends up holding, from the
// bytes it writes over, read back first; where they cannot be read (a read
// error, a file written in place, open for writing only), a write asked for
// its sum or its check fails, told, rather than give the size alone.
struct Written
{
    qint64 size = 0;
    std::optional<quint32> crc;
};
// `crc` (0 to begin with) carried on over the next `size` bytes at `data`:
// zlib's CRC-32, the sum every zip reader takes.
quint32 crc32(quint32 crc, const char *data, qint64 size);

// What was found of a file read back holding `found`, where `written` tells
// what was written ("Only 1000 of its 5000 bytes could be read", "It holds
// ... bytes where ... were written", "Its bytes are not the ones written");
// empty when they agree. Without a sum of what was written, the sizes alone
// are compared.
QString notAsWritten(const Written &found, const Written &written);

// Whether the temporary file is read back after its sync, right before it
// replaces the old file, against the size and the sum taken while writing:
// another program may have cut or changed it in between, and a file that is
// not what was written must not take the old one's place.
enum class Check {
    None,
    ReadBack,
};

// Writes `bytes` to `path`. On failure returns false and sets *error to the
// reason as the system gives it (such as "No space left on device"), or to
// linkProblem's text, nothing written. On success *written, when asked for,
// tells what the file holds.
bool write(const QString &path, const QByteArray &bytes, QString *error, Fallback fallback = Fallback::None,
           Written *written = nullptr);

// Writes what `fill` writes into `device` to `path`, so that a large file
// (an encoded picture, an archive) goes to the disk as it is made rather
// than being held whole in memory first. `device` is open for writing on
// the temporary file; `fill` may seek back in it and close it (the file
// itself stays open for the checks), and returns false with *why set when
// it cannot make the file. The file then goes through every check of the
// write above, and any failure (of `fill` too) keeps the old file. Where the device itself failed, its reason is
// told rather than the one `fill` gives. An allocation that fails while the
// file is made (std::bad_alloc, in `fill` or in the device it writes to)
// ends the write with outOfMemory()'s text, the temporary file removed.
using Fill = std::function<bool(QIODevice &device, QString *why)>;
bool write(const QString &path, const Fill &fill, QString *error, Fallback fallback = Fallback::None,
           Written *written = nullptr, Check check = Check::None);

// The reason given when memory ran short, as a user reads it.
QString outOfMemory();

// Runs `step`, a step of the editor's own over QtCore alone: false when an
// allocation within it failed, what it had built let go. Only for steps
// where no frame of QtGui or QtWidgets can lie between a failed allocation
// and here: those libraries have no clean-ups to unwind through, so a
// repaint, a dialog or anything the toolkit calls back never runs inside.
template <typename Step>
bool withinMemory(Step &&step)
{
    try {
        step();
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

// A write past the process's file size limit (`ulimit -f`, a quota-like
// limit) would otherwise end the editor by SIGXFSZ, unsaved work and all,
// without a word. With the signal ignored the write fails with EFBIG ("File
// too large") and is told like any failed write. Called once at start-up.
void failWritesPastSizeLimit();

} // namespace savefile
