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
    const double whole = std::trunc(value);
    if (whole < 1 || whole > largest)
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
        const QString what = r.missing ? QStringLiteral("The skin had no %1").arg(r.key)
                                       : QStringLiteral("The skin's %1 \"%2\" is not a size from 1 to %3")
                                             .arg(r.key, r.was)
                                             .arg(largest);
        said << QStringLiteral("%1: it takes the default %2 of %3 pixels.").arg(what, r.key).arg(r.now);
    }
    return said.join(QLatin1Char(' '));
}

} // namespace skinsize
