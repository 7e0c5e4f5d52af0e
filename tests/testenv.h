#pragma once
// Test start-up shared by every test executable: the editor must never touch
// the real Documents folder or the real per-user settings, so HOME and the
// XDG folders point into a temporary directory before Qt starts.
#include "desktoptheme.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

namespace testenv {

inline QTemporaryDir &home()
{
    static QTemporaryDir dir(QDir::tempPath() + "/lumaform-test-XXXXXX");
    return dir;
}

// The variables that put the user's home, and the folders in it, at `h`.
inline QList<QPair<QByteArray, QByteArray>> homeAt(const QByteArray &h)
{
    return {{"HOME", h},
            {"XDG_CONFIG_HOME", h + "/.config"},
            {"XDG_DATA_HOME", h + "/.local/share"},
            {"XDG_CACHE_HOME", h + "/.cache"},
            {"XDG_DOCUMENTS_DIR", h + "/Documents"},
            {"XDG_PICTURES_DIR", h + "/Pictures"}};
}

inline void isolate()
{
    for (const auto &variable : homeAt(home().path().toUtf8()))
        qputenv(variable.first.constData(), variable.second);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(false);
}

// The offscreen platform has no theme font and falls back to a 12 point
// one; under X11 without a desktop theme Qt gives "Sans Serif" at 9 points,
// the font a user of a plain desktop sees and the forms are drawn for. Under
// X11 the platform's own stays.
inline void plainDesktopFont()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QApplication::setFont(QFont("Sans Serif", 9));
}

// Runs the test object's tests in an isolated application. `beforeApp`, when
// given, runs in that environment before the application starts.
template <typename TestObject>
int run(int argc, char *argv[], void (*beforeApp)() = nullptr)
{
    isolate();
    if (beforeApp)
        beforeApp();
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");
    plainDesktopFont();
    TestObject tc;
    return QTest::qExec(&tc, argc, argv);
}

} // namespace testenv

#define LUMAFORM_TEST_MAIN(TestObject)                                   \
    int main(int argc, char *argv[])                                     \
    {                                                                    \
        return testenv::run<TestObject>(argc, argv);                     \
    }

// For tests run on an X server under a desktop theme (on_x_server.sh): the
// theme's own settings are written before the application reads them.
#define LUMAFORM_X_TEST_MAIN(TestObject)                                 \
    int main(int argc, char *argv[])                                     \
    {                                                                    \
        return testenv::run<TestObject>(argc, argv, desktoptheme::writeQt5ctSettings); \
    }
