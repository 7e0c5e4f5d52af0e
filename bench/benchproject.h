#pragma once
// The editor side shared by the benchmarks: an isolated start on a 1920 x 1080
// skin, dialogs answered at once, mixed projects built through the palette
// commands and kept as files, and the user's ways of opening, showing,
// painting and clicking them.
#include "benchstats.h"

#include "palettecommands.h"
#include "spread.h"
#include "testenv.h"

#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "app/memoryreserve.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "files/keyvalue.h"
#include "files/projectfile.h"
#include "files/savefile.h"
#include "ui_mainwindow.h"

#include <QColor>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QQueue>
#include <QScrollBar>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <vector>
#include <unistd.h>

namespace bench {

constexpr int skinWidth = 1920;
constexpr int skinHeight = 1080;

// Answers every dialog at once: files from a queue, every question with its
// default, the export dialog filled in and accepted.
class Dialogs : public dialogs::Backend
{
public:
    QQueue<QString> files;
    QString last; // the text of the last message

    Dialogs() : previous(&dialogs::backend()) { dialogs::setBackend(this); }
    ~Dialogs() override { dialogs::setBackend(previous); }

    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QMessageBox::StandardButton message(QMessageBox::Icon, QWidget *, const QString &, const QString &text,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                        const QString &) override
    {
        last = text;
        return QMessageBox::Yes;
    }
    int exec(QDialog *dialog) override
    {
        auto *name = dialog->findChild<QLineEdit *>("skinname");
        auto *ok = dialog->findChild<QPushButton *>("pushButton");
        if (!name || !ok)
            return QDialog::Rejected;
        name->setText("Bench");
        ok->click();
        return dialog->result();
    }

private:
    dialogs::Backend *previous;
};

// The settings of the first start, with the bench's skin size.
inline void seedSettings()
{
    { MainWindow seed; }
    QFile f(testenv::home().path() + "/Documents/Lumaform/settings.xml");
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray xml = f.readAll();
    f.close();
    xml.replace("<skinwidth>0</skinwidth>", "<skinwidth>" + QByteArray::number(skinWidth) + "</skinwidth>");
    xml.replace("<skinheight>0</skinheight>", "<skinheight>" + QByteArray::number(skinHeight) + "</skinheight>");
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(xml);
}

// What every benchmark starts with: one heap and Qt's threads fixed, as the
// editor has them; HOME
// and the XDG folders in a temporary folder, the application, a 1920 x 1080
// skin in the settings, and dialogs that answer at once.
class Start
{
public:
    Start(int &argc, char **argv)
        : isolated((memoryreserve::oneHeap(), testenv::isolate(), true)), app(argc, argv)
    {
        memoryreserve::fixedThreads();
        app.setOrganizationName("TURNIX");
        app.setApplicationName("Lumaform");
        seedSettings();
    }

private:
    bool isolated;

public:
    QApplication app;
    Dialogs answers;
};

// Every palette button, in the palette's order (the type registry's): a
// click on one is how the user adds an element of its type.
inline QVector<QToolButton *> paletteButtons(MainWindow &w)
{
    QVector<QToolButton *> buttons;
    for (const registry::Type type : paletteTypes())
        if (QToolButton *button = paletteButton(w, type))
            buttons.append(button);
    return buttons;
}

using ::scatter;

// Moves every deck-1 and master element to a fixed place spread over its
// half of the skin (masters over the whole skin) through the editor's own
// placement, and places the deck-2 children after them.
inline void spread(MainWindow &w)
{
    ::spread(w, skinWidth, skinHeight);
}

// The folder of the generated projects: $LUMAFORM_BENCH_DIR when set (so
// that one run of ./scripts/bench builds them once), else one of our own.
inline QString projectsDir()
{
    QString dir = qEnvironmentVariable("LUMAFORM_BENCH_DIR");
    if (dir.isEmpty())
        dir = testenv::home().path() + "/projects";
    QDir().mkpath(dir);
    return dir;
}

// Button `e` showing `icon` at full size, in four colours of its own.
inline void iconInColours(QMap<QString, QString> &m, int e, const QString &icon)
{
    m.insert("hasicon", "1");
    m.insert("iconfile", icon);
    m.insert("iconsize", "100");
    const char *keys[] = {"iconcolor", "iconcoloron", "iconcolorover", "iconcoloronover"};
    for (int s = 0; s < 4; ++s)
        m.insert(keys[s], QColor::fromHsv((e * 4 + s) * 7 % 360, 255, 255).name(QColor::HexArgb));
}

// Saves the window's project at `path`, or ends the bench saying why.
inline void saveOrExit(MainWindow &w, const QString &path)
{
    if (!w.saveproject(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        std::exit(1);
    }
}

// The file of a project of exactly n elements of every palette type, built
// through the palette commands in turn and spread over the skin. The largest
// size is built; a smaller one is its first n elements, which is what
// building n elements gives.
inline QString mixedProject(int n)
{
    const int largest = qMax(n, sizes().last());
    const QString full = projectsDir() + QString("/mixed-%1.lfp").arg(largest);
    if (!QFileInfo::exists(full)) {
        std::printf("building %d mixed elements through the palette...\n", largest);
        std::fflush(stdout);
        QElapsedTimer timer;
        timer.start();
        Dialogs answers;
        MainWindow w;
        const QVector<QToolButton *> buttons = paletteButtons(w);
        for (int k = 0; w.properties.size() - 1 < largest; ++k)
            buttons.at(k % buttons.size())->click();
        spread(w);
        w.unselectall();
        saveOrExit(w, full);
        std::printf("built in %.1f s\n", double(timer.elapsed()) / 1000);
    }
    const QString path = projectsDir() + QString("/mixed-%1.lfp").arg(n);
    if (QFileInfo::exists(path))
        return path;
    projectfile::Project project;
    QString error;
    if (!projectfile::readFile(full, &project, &error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(full), qPrintable(error));
        std::exit(1);
    }
    const QByteArray bytes = projectfile::write(project.elements.mid(0, n + 1), {}, {});
    if (!savefile::write(path, bytes, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(error));
        std::exit(1);
    }
    return path;
}

// Opens a project file the way the Open command does.
inline void open(MainWindow &w, Dialogs &answers, const QString &path)
{
    answers.files.enqueue(path);
    if (!w.loadproject() || w.projectfile != path) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Shows the window at a desktop size and lets it paint.
inline void show(MainWindow &w)
{
    w.resize(1600, 1000);
    w.show();
    QCoreApplication::processEvents();
}

// Scrolls the shown canvas over the whole skin at zoom 1 and paints each
// part, as a user looking over the whole work makes every item paint.
inline void paintAll(MainWindow &w)
{
    QGraphicsView *view = w.ui->graphicsView;
    QWidget *viewport = view->viewport();
    const int stepx = qMax(1, viewport->width()), stepy = qMax(1, viewport->height());
    for (int y = 0; y < skinHeight + stepy; y += stepy) {
        for (int x = 0; x < skinWidth + stepx; x += stepx) {
            view->horizontalScrollBar()->setValue(x);
            view->verticalScrollBar()->setValue(y);
            viewport->repaint();
        }
    }
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
}

// A mouse event on the canvas at a scene point.
inline void mouse(MainWindow &w, QEvent::Type type, const QPointF &scenePoint, Qt::MouseButtons buttons)
{
    QGraphicsView *view = w.ui->graphicsView;
    const QPoint p = view->mapFromScene(scenePoint);
    QMouseEvent event(type, p, view->viewport()->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton
                                                                                           : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

// A click on the canvas at a scene point: press and release.
inline void click(MainWindow &w, const QPointF &scenePoint)
{
    mouse(w, QEvent::MouseButtonPress, scenePoint, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, scenePoint, Qt::NoButton);
}

// The scene point in the middle of an element, with the canvas scrolled so
// that it is in view.
inline QPointF inView(MainWindow &w, int index)
{
    BasicShapesItem *item = w.items.at(index);
    const QPointF centre = item->mapToScene(item->rect.center());
    w.ui->graphicsView->centerOn(centre);
    QCoreApplication::processEvents();
    return centre;
}

// Deck-1 elements among the first `count`, the same in every project size.
inline QList<int> deckOneElements(const MainWindow &w, int count)
{
    QList<int> list;
    for (int i = 1; i <= count && i < w.properties.size(); ++i) {
        if (w.properties.at(i).value("deck") == "1")
            list.append(i);
    }
    return list;
}

// A shown window holding the mixed project of each size, for measures that
// compare the same step across sizes.
class EverySize
{
public:
    explicit EverySize(Dialogs &answers)
    {
        for (int n : sizes()) {
            windows.emplace_back(new MainWindow);
            open(*windows.back(), answers, mixedProject(n));
            show(*windows.back());
        }
        targets = deckOneElements(*windows.front(), 500);
    }

    // The element of a window's run k: the deck-1 elements among the first
    // 500, the same in every size, taken in turn.
    int target(int k) const { return targets.at(k % targets.size()); }

    // One timed step per size: step(window, k), where k counts that
    // window's runs.
    QVector<Timed> steps(const std::function<double(MainWindow &, int)> &step)
    {
        QVector<Timed> list;
        for (const auto &w : windows)
            list.append([step, window = w.get(), k = 0]() mutable { return step(*window, k++); });
        return list;
    }

    std::vector<std::unique_ptr<MainWindow>> windows;
    QList<int> targets;
};

// Measures each case in a fresh process of this program: a measure taken
// after another in the same process would inherit its heap, which slows
// whatever allocates much (the editor and the floors alike) by up to half.
// Started with "--case <text>", the program measures that case, prints its
// figures and exits; otherwise this returns each case's figures in order.
inline QVector<QVector<Figure>> eachInItsOwnProcess(Start &start, const QStringList &cases,
                                                   const std::function<QVector<Figure>(const QString &)> &measure,
                                                   const std::function<bool(const QString &)> &onXServer = {})
{
    const QStringList args = start.app.arguments();
    const int at = args.indexOf("--case");
    if (at >= 0 && at + 1 < args.size()) {
        QStringList out;
        for (const Figure &f : measure(args.at(at + 1)))
            out << QString::number(f.median, 'g', 9) << QString::number(f.low, 'g', 9)
                << QString::number(f.high, 'g', 9);
        std::printf("figures %s\n", qPrintable(out.join(' ')));
        std::exit(0);
    }
    for (int n : sizes())
        mixedProject(n); // built once, here, for every case
    qputenv("LUMAFORM_BENCH_DIR", projectsDir().toUtf8());
    QVector<QVector<Figure>> results;
    for (const QString &which : cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (onXServer && onXServer(which)) {
            // A window shown on a real display, which repaints and flushes
            // as a user's does, on a virtual X server of the case's own.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_QPA_PLATFORM", "xcb");
            child.setProcessEnvironment(env);
            child.start("bash", {QStringLiteral(LUMAFORM_SOURCE_DIR "/tests/on_x_server.sh"),
                                 start.app.applicationFilePath(), "--case", which});
        } else {
            child.start(start.app.applicationFilePath(), {"--case", which});
        }
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "measuring \"%s\" failed\n", qPrintable(which));
            std::exit(1);
        }
        QVector<Figure> figures;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("figures "))
                continue;
            const QList<QByteArray> v = line.mid(8).trimmed().split(' ');
            for (int i = 0; i + 2 < v.size(); i += 3)
                figures.append({v.at(i).toDouble(), v.at(i + 1).toDouble(), v.at(i + 2).toDouble()});
        }
        results.append(figures);
    }
    return results;
}

// Field `field` of /proc/self/statm, in bytes.
inline qint64 statmBytes(int field)
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(field).toLongLong() * sysconf(_SC_PAGESIZE);
}

// The value of `key` ("VmPeak:") in /proc/self/status, in bytes.
inline qint64 statusBytes(const QByteArray &key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// Resident memory of this process in bytes.
inline qint64 residentBytes()
{
    return statmBytes(1);
}

// The addresses this process maps in bytes: what a limit on addresses
// (`ulimit -v`) counts.
inline qint64 mappedBytes()
{
    return statmBytes(0);
}

// The most addresses this process mapped so far, in bytes.
inline qint64 mappedPeakBytes()
{
    return statusBytes("VmPeak:");
}

// The process's peak resident memory so far, in bytes.
inline qint64 peakBytes()
{
    return statusBytes("VmHWM:");
}

} // namespace bench
