#include "skinsize.h"

#include "files/projectfile.h"
#include "model/typednumbers.h"

#include <QStringList>
#include <cmath>

namespace skinsize {

const int largest = int(projectfile::numberLimit);

std::optional<double> side(const QString &text)
{
    double value = 0;
    // Read as the background's constructor reads its size.
    if (!typednumbers::parse(text, typednumbers::rule(QStringLiteral("back"), QStringLiteral("width")), &value))
        return std::nullopt;
    // The range is checked on the number as written, not as the item keeps
    // it: "1000000.5" would read back from a project as too large, and
    // "0.99999999" is below a pixel, whatever single precision makes of them.
    bool ok = false;
    const double written = text.trimmed().toDouble(&ok);
    if (!ok || !(written >= 1 && written <= largest) || std::trunc(value) < 1)
        return std::nullopt;
    return value;
}

int pixels(double side)
{
    return int(std::trunc(side));
}

QVector<Repair> repair(QMap<QString, QString> *background, const QSize &defaults)
{
    QVector<Repair> repairs;
    const std::pair<QString, int> sides[] = {{QStringLiteral("width"), defaults.width()},
                                             {QStringLiteral("height"), defaults.height()}};
    for (const auto &s : sides) {
        if (side(background->value(s.first)))
            continue;
        Repair r;
        r.key = s.first;
        r.missing = !background->contains(s.first);
        r.was = background->value(s.first);
        r.now = s.second;
        background->insert(s.first, QString::number(s.second));
        repairs << r;
    }
    return repairs;
}

QString describe(const QVector<Repair> &repairs)
{
    QStringList said;
    for (const Repair &r : repairs) {
        // One arg() call each: a value from a file may hold "%1".
        const QString what = r.missing ? QStringLiteral("The skin had no %1").arg(r.key)
                                       : QStringLiteral("The skin's %1 \"%2\" is not a size from 1 to %3")
                                             .arg(r.key, r.was, QString::number(largest));
        said << QStringLiteral("%1: it takes the default %2 of %3 pixels.").arg(what, r.key, QString::number(r.now));
    }
    return said.join(QLatin1Char(' '));
}

QString brief(const QVector<Repair> &repairs, const QString &source)
{
    QStringList given, taken;
    for (const Repair &r : repairs) {
        given << (r.missing ? QStringLiteral("no %1").arg(r.key) : QStringLiteral("%1 \"%2\"").arg(r.key, r.was));
        taken << QStringLiteral("%1 %2").arg(r.key, QString::number(r.now));
    }
    return QStringLiteral("%1 gives the skin %2: it takes the default %3 pixels.")
        .arg(source, given.join(QStringLiteral(" and ")), taken.join(QStringLiteral(" and ")));
}

} // namespace skinsize
