#pragma once
// The desktop's Qt settings a test runs under, named by its environment, so
// that a theme that did not load fails the test instead of passing on Qt's
// defaults:
//   LUMAFORM_EXPECT_PLATFORM      the platform plugin ("xcb")
//   LUMAFORM_EXPECT_THEME_PLUGIN  the platform theme plugin's file, which must
//                                 be loaded ("libqt5ct.so")
//   LUMAFORM_EXPECT_STYLE         the class of the application's style
//   LUMAFORM_EXPECT_BASE_STYLE    the class of the style beneath its proxies
//   LUMAFORM_EXPECT_FONT          the application's font, "Family,points"
//   LUMAFORM_EXPECT_DPI           the screen's logical dots an inch, by
//                                 which a font's points become pixels
//   LUMAFORM_QT5CT_FONT           the font ("Family,points") and
//   LUMAFORM_QT5CT_STYLE          the style that qt5ct's own settings file
//                                 gives before the start
#include <QApplication>
#include <QFile>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTest>

namespace desktoptheme {

inline QFont fontFrom(const QByteArray &text)
{
    QFont font;
    font.fromString(QString::fromUtf8(text));
    return font;
}

// qt5ct's own settings as its window saves them, in the temporary
// configuration folder.
inline void writeQt5ctSettings()
{
    QSettings conf(qEnvironmentVariable("XDG_CONFIG_HOME") + "/qt5ct/qt5ct.conf", QSettings::IniFormat);
    const QByteArray font = qgetenv("LUMAFORM_QT5CT_FONT");
    if (!font.isEmpty()) {
        conf.setValue("Fonts/general", fontFrom(font));
        conf.setValue("Fonts/fixed", fontFrom(font));
    }
    const QString style = qEnvironmentVariable("LUMAFORM_QT5CT_STYLE");
    if (!style.isEmpty())
        conf.setValue("Appearance/style", style);
}

// Whether the running process has loaded the platform theme plugin `file`.
inline bool themePluginLoaded(const QString &file)
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(maps.readAll()).contains("/platformthemes/" + file + "\n");
}

// The platform, the theme plugin, the style and the font that theme's
// settings give are those the environment names.
inline void verifyInUse()
{
    const QString platform = qEnvironmentVariable("LUMAFORM_EXPECT_PLATFORM");
    if (!platform.isEmpty())
        QCOMPARE(QGuiApplication::platformName(), platform);
    const QString plugin = qEnvironmentVariable("LUMAFORM_EXPECT_THEME_PLUGIN");
    if (!plugin.isEmpty())
        QVERIFY2(themePluginLoaded(plugin), qPrintable(plugin + " is not loaded (is its package installed?)"));
    const QString style = qEnvironmentVariable("LUMAFORM_EXPECT_STYLE");
    if (!style.isEmpty())
        QCOMPARE(QString(QApplication::style()->metaObject()->className()), style);
    const QString base = qEnvironmentVariable("LUMAFORM_EXPECT_BASE_STYLE");
    if (!base.isEmpty()) {
        QStyle *beneath = QApplication::style();
        while (auto *proxy = qobject_cast<QProxyStyle *>(beneath))
            beneath = proxy->baseStyle();
        QCOMPARE(QString(beneath->metaObject()->className()), base);
    }
    const QByteArray dpi = qgetenv("LUMAFORM_EXPECT_DPI");
    if (!dpi.isEmpty())
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), dpi.toInt());
    const QByteArray font = qgetenv("LUMAFORM_EXPECT_FONT");
    if (!font.isEmpty()) {
        const QFont expected = fontFrom(font);
        QCOMPARE(QApplication::font().family(), expected.family());
        QCOMPARE(QApplication::font().pointSize(), expected.pointSize());
    }
}

} // namespace desktoptheme
