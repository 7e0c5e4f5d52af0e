// A full repaint of the canvas at zoom 1 (the scene drawn into an image of
// the skin's size) against its floor: the same image filled and as many
// antialiased rounded rectangles with a gradient fill and a border, of the
// elements' sizes at their places. Then where the time goes: the cost per
// element of each type. Last, a paint of many pictures sharing one file
// whose every read fails (a disk or network home gone bad), against the
// same paint with the file readable.
#include "benchproject.h"
#include "faults.h"

#include <QLinearGradient>
#include <QPainter>
#include <map>

namespace {

QImage canvas()
{
    return QImage(bench::skinWidth, bench::skinHeight, QImage::Format_ARGB32_Premultiplied);
}

double repaint(MainWindow &w, QImage &image)
{
    return bench::millis([&] {
        QPainter painter(&image);
        w.scene->render(&painter, QRectF(image.rect()), w.scene->sceneRect());
    });
}

// The visible elements' rectangles on the canvas.
QVector<QRectF> shown(MainWindow &w)
{
    QVector<QRectF> rects;
    for (int i = 1; i < w.items.size(); ++i) {
        const BasicShapesItem *item = w.items.at(i);
        if (item->isVisible())
            rects.append(item->mapRectToScene(item->rect));
    }
    return rects;
}

double floorPaint(const QVector<QRectF> &rects, QImage &image)
{
    return bench::millis([&] {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(70, 70, 70));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(20, 20, 20), 1));
        for (const QRectF &r : rects) {
            QLinearGradient g(r.center().x(), r.top(), r.center().x(), r.bottom());
            g.setColorAt(0, QColor(90, 90, 90));
            g.setColorAt(1, QColor(30, 30, 30));
            painter.setBrush(g);
            painter.drawRoundedRect(r, 4, 4);
        }
    });
}

// A 256 x 256 photograph-like JPEG, kept beside the mixed projects under
// `name`.
QString photo(const QString &name)
{
    const QString path = bench::projectsDir() + "/" + name;
    if (!QFileInfo::exists(path)) {
        QImage image(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x, y, int(bench::scatter(quint32(x * 256 + y)) % 64)));
        }
        if (!image.save(path, "jpg", 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    return path;
}

constexpr int pictureElements = 1000;

// The project of 1,000 image elements of 40 x 30 spread over the skin, every
// one showing `picture`, built through the palette command.
QString picturesProject(const QString &picture)
{
    const QString path = bench::projectsDir() + "/pictures-" + QFileInfo(picture).baseName() + ".lfp";
    if (QFileInfo::exists(path))
        return path;
    bench::Dialogs answers;
    MainWindow w;
    while (w.properties.size() - 1 < pictureElements)
        w.onnewimageaction_triggered();
    for (int e = 1; e <= pictureElements; ++e) {
        QMap<QString, QString> &m = w.properties[e];
        m.insert("texttext", picture);
        m.insert("width", "40");
        m.insert("height", "30");
        m.insert("posx", QString::number(bench::scatter(2 * e) % (bench::skinWidth - 40)));
        m.insert("posy", QString::number(bench::scatter(2 * e + 1) % (bench::skinHeight - 30)));
    }
    bench::saveOrExit(w, path);
    return path;
}

// In a process with the tests' fault library preloaded: the full paint of
// the pictures project whose file fails every read, and of the one whose
// file reads, in turn.
QVector<bench::Figure> failingPicture(bench::Dialogs &answers)
{
    if (!faults::loaded()) {
        std::fprintf(stderr, "the fault library is not preloaded\n");
        std::exit(1);
    }
    const QString failing = photo("failing.jpg"), readable = photo("readable.jpg");
    const faults::FailingReads fault(failing, 0);
    QImage a = canvas(), b = canvas();
    MainWindow failed, read;
    bench::open(failed, answers, picturesProject(failing));
    bench::open(read, answers, picturesProject(readable));
    repaint(failed, a);
    repaint(read, b);
    return bench::alternate({
        [&] { return repaint(failed, a); },
        [&] { return repaint(read, b); },
    });
}

} // namespace

int main(int argc, char *argv[])
{
    bench::Start start(argc, argv);
    QStringList cases = bench::sizeCases();
    cases << "types";
    // "types": the cost per element of each type, every other element hidden,
    // less the empty canvas; figures in microseconds, types in name order.
    // "failing picture": see failingPicture.
    const auto measure = [&](const QString &which) {
        if (which == "failing picture")
            return failingPicture(start.answers);
        QImage a = canvas(), b = canvas();
        MainWindow w;
        bench::open(w, start.answers, bench::mixedProject(which == "types" ? 2000 : which.toInt()));
        if (which != "types") {
            const QVector<QRectF> rects = shown(w);
            repaint(w, a);
            return bench::alternate({
                [&] { return repaint(w, a); },
                [&] { return floorPaint(rects, b); },
            });
        }
        std::map<QString, QList<int>> byType;
        for (int i = 1; i < w.properties.size(); ++i)
            byType[w.properties.at(i).value("type")].append(i);
        auto showOnly = [&](const QList<int> &which) {
            for (int i = 1; i < w.items.size(); ++i)
                w.items.at(i)->setVisible(false);
            for (int i : which)
                w.items.at(i)->setVisible(true);
        };
        showOnly({});
        const double empty = bench::alternate({[&] { return repaint(w, a); }}).at(0).median;
        QVector<bench::Figure> costs;
        for (const auto &entry : byType) {
            showOnly(entry.second);
            bench::Figure t = bench::alternate({[&] { return repaint(w, a); }}).at(0);
            for (double *v : {&t.median, &t.low, &t.high})
                *v = qMax(0.0, *v - empty) * 1000 / entry.second.size();
            costs.append(t);
        }
        return costs;
    };
    const QVector<QVector<bench::Figure>> f = bench::eachInItsOwnProcess(start, cases, measure);
    // Built here, so that the measuring process finds them made.
    picturesProject(photo("failing.jpg"));
    picturesProject(photo("readable.jpg"));
    qputenv("LD_PRELOAD", LUMAFORM_FAULTSHIM);
    const QVector<bench::Figure> failing = bench::eachInItsOwnProcess(start, {"failing picture"}, measure).first();
    qunsetenv("LD_PRELOAD");
    const QVector<bench::Figure> ours = bench::column(f, 0), floor = bench::column(f, 1);
    bench::title("Repaint");
    bench::row("full repaint, 500 mixed elements, zoom 1 (floor: as many gradient rounded rectangles)", ours.at(0),
               floor.at(0), "<= 2");
    bench::growth("full repaint", ours, floor, "near 1");
    bench::row("full repaint, 1,000 image elements sharing one picture whose every read fails (floor: the "
               "same, the picture readable)",
               failing.at(0), failing.at(1), "<= 3");

    // The type names in the order the measuring process walked them.
    MainWindow w;
    bench::open(w, start.answers, bench::mixedProject(2000));
    std::map<QString, int> counts;
    for (int i = 1; i < w.properties.size(); ++i)
        ++counts[w.properties.at(i).value("type")];
    QList<QPair<double, QString>> costs;
    int k = 0;
    for (const auto &entry : counts)
        costs.append({f.last().value(k++).median, entry.first});
    std::sort(costs.begin(), costs.end(), [](const auto &x, const auto &y) { return x.first > y.first; });
    std::printf("\npaint cost per element by type, 2,000 mixed (median of %d repaints, empty canvas subtracted)\n",
                bench::repetitions);
    std::printf("type | elements | microseconds per element\n");
    for (const auto &c : qAsConst(costs))
        std::printf("%s | %d | %.1f\n", qPrintable(c.second), counts[c.second], c.first);
    return 0;
}
