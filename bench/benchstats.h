#pragma once
// Timing and reporting shared by the benchmarks: repetitions that alternate
// between the editor's work and its floor, their median and spread, the
// result row "measure | ours | floor | ratio | goal", and the growth table
// with the exponent k of a fitted cost ~ n^k.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace bench {

// The project sizes of every growth table.
inline const QVector<int> &sizes()
{
    static const QVector<int> s = {500, 1000, 2000, 4000};
    return s;
}

// The case names of a growth table: each size, followed by `suffix`.
inline QStringList sizeCases(const QString &suffix = QString())
{
    QStringList cases;
    for (int n : sizes())
        cases << QString::number(n) + suffix;
    return cases;
}

// Repetitions of every measure; the median of fewer would not be trusted.
// Measures of a few milliseconds take more, as they cost little.
constexpr int repetitions = 7;
constexpr int quickRepetitions = 15;

// One timed step: does its untimed preparation itself and returns the
// milliseconds of the part that counts (see `millis`).
using Timed = std::function<double()>;

inline double millis(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The median of some values and their range.
struct Figure
{
    double median = 0;
    double low = 0;
    double high = 0;
};

inline Figure figure(QVector<double> values)
{
    Figure f;
    if (values.isEmpty())
        return f;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    f.median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    f.low = values.first();
    f.high = values.last();
    return f;
}

// Runs every step once per repetition, starting each repetition with the
// next step, so that no step always runs first (or right after the same
// other one); returns each step's figure.
inline QVector<Figure> alternate(const QVector<Timed> &steps, int reps = repetitions)
{
    QVector<QVector<double>> times(steps.size());
    for (int r = 0; r < reps; ++r) {
        for (int k = 0; k < steps.size(); ++k) {
            const int s = (r + k) % steps.size();
            times[s].append(steps.at(s)());
        }
    }
    QVector<Figure> figures;
    for (const QVector<double> &t : qAsConst(times))
        figures.append(figure(t));
    return figures;
}

// Figure `which` of the cases measured at each size, in the order of
// `sizes()`, starting at case `first`.
inline QVector<Figure> column(const QVector<QVector<Figure>> &cases, int which, int first = 0)
{
    QVector<Figure> list;
    for (int i = first; i < first + sizes().size() && i < cases.size(); ++i)
        list.append(cases.at(i).at(which));
    return list;
}

// The slope of log(value) against log(n) by least squares: the k of value ~ n^k.
inline double exponent(const QVector<int> &n, const QVector<double> &values)
{
    const int count = qMin(n.size(), values.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int used = 0;
    for (int i = 0; i < count; ++i) {
        if (n.at(i) <= 0 || values.at(i) <= 0)
            continue;
        const double x = std::log(double(n.at(i))), y = std::log(values.at(i));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        ++used;
    }
    const double d = used * sxx - sx * sx;
    return used < 2 || d == 0 ? 0 : (used * sxy - sx * sy) / d;
}

inline QString shown(const Figure &f, const char *unit)
{
    return QString("%1 %2 (%3-%4)")
        .arg(f.median, 0, 'f', 2)
        .arg(unit)
        .arg(f.low, 0, 'f', 2)
        .arg(f.high, 0, 'f', 2);
}

inline void title(const QString &text, int reps = repetitions)
{
    std::printf("\n== %s (median of %d alternating repetitions, range in brackets)\n", qPrintable(text), reps);
    std::printf("measure | ours | floor | ratio | goal\n");
}

// One result row; a floor of median 0 is printed as "-" with no ratio.
inline void row(const QString &measure, const Figure &ours, const Figure &floor, const QString &goal,
                const char *unit = "ms")
{
    const bool hasFloor = floor.median > 0;
    std::printf("%s | %s | %s | %s | %s\n", qPrintable(measure), qPrintable(shown(ours, unit)),
                hasFloor ? qPrintable(shown(floor, unit)) : "-",
                hasFloor ? qPrintable(QString::number(ours.median / floor.median, 'f', 2)) : "-", qPrintable(goal));
    std::fflush(stdout);
}

// The growth table of a measure over `sizes()`: ours and (when given) the
// floor at each size, and the fitted exponents.
inline void growth(const QString &measure, const QVector<Figure> &ours, const QVector<Figure> &floor,
                   const QString &goal, const char *unit = "ms")
{
    std::printf("\ngrowth of %s\n", qPrintable(measure));
    std::printf("n | ours | floor | ratio\n");
    QVector<double> o, f;
    for (int i = 0; i < sizes().size() && i < ours.size(); ++i) {
        const bool hasFloor = i < floor.size() && floor.at(i).median > 0;
        std::printf("%d | %s | %s | %s\n", sizes().at(i), qPrintable(shown(ours.at(i), unit)),
                    hasFloor ? qPrintable(shown(floor.at(i), unit)) : "-",
                    hasFloor ? qPrintable(QString::number(ours.at(i).median / floor.at(i).median, 'f', 2)) : "-");
        o.append(ours.at(i).median);
        if (hasFloor)
            f.append(floor.at(i).median);
    }
    std::printf("fitted exponent: ours k = %.2f", exponent(sizes(), o));
    if (f.size() == o.size())
        std::printf(", floor k = %.2f", exponent(sizes(), f));
    std::printf(" (goal: %s)\n", qPrintable(goal));
    std::fflush(stdout);
}

} // namespace bench
