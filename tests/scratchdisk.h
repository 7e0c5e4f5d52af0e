#pragma once
// A small tmpfs mounted over a folder for one test: a real full or read-only
// disk, as a user meets it. Mounting needs root (as the tests run in CI);
// where it is refused the test skips and says why. The disk is unmounted when
// the object goes, whatever the test's outcome.
#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

#include <cerrno>
#include <sys/mount.h>

class ScratchDisk
{
public:
    explicit ScratchDisk(const QString &where, const QByteArray &size = "1m") : m_path(where)
    {
        QDir().mkpath(where);
        if (::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, "size=" + size + ",mode=0755") == 0)
            m_mounted = true;
        else
            m_refusal = qt_error_string(errno);
    }
    ~ScratchDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    ScratchDisk(const ScratchDisk &) = delete;
    ScratchDisk &operator=(const ScratchDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString skipReason() const
    {
        return "mounting a small tmpfs was refused (" + m_refusal
               + "): full and read-only disks are tested only where the test may mount one, as root";
    }

    // Writes a filler file until not one more byte fits.
    bool fill() const
    {
        QFile filler(m_path + "/filler");
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        while (filler.write("f", 1) == 1) {
        }
        return true;
    }

    bool makeReadOnly() const
    {
        return ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QString m_path;
    bool m_mounted = false;
    QString m_refusal;
};

#define SKIP_UNLESS_MOUNTED(disk)                                                                                    \
    do {                                                                                                             \
        if (!(disk).mounted())                                                                                       \
            QSKIP(qPrintable((disk).skipReason()));                                                                  \
    } while (false)
