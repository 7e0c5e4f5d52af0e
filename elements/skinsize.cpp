#include "skinsize.h"

#include "files/projectfile.h"
#include "model/typednumbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace skinsize {

const int largest = int(projectfile::numberLimit);

typednumbers::Rule rule()
{
    return typednumbers::rule(QStringLiteral("back"), QStringLiteral("width"));
}

std::optional<double> side(const QString &text)
{
    // A number the skin panel's rule reads at all.
    double read = 0;
    if (!typednumbers::parse(text, rule(), &read))
        return std::nullopt;
    // The range, the pixels and the drawn size are all taken from the number
    // as written, not from its single precision reading: "1000000.5" would
    // read back from a project as too large, "0.99999999" is below a pixel
    // and "999999.99" has 999,999 whole pixels.
    bool ok = false;
    const double written = text.trimmed().toDouble(&ok);
    if (!ok || !(written >= 1 && written <= largest))
        return std::nullopt;
    return written;
}

int pixels(double side)
{
    return int(std::trunc(side));
}

namespace {

// The explicit embeddings, overrides and isolates (LRE to RLO, LRI to PDI).
bool turnsDirection(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// A character that would break the line of the sentence around it.
bool breaksLine(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
           || c.category() == QChar::Separator_Paragraph;
}

} // namespace

QString quoted(const QString &text, int shown)
{
    QString cut = text;
    if (text.size() > shown + 1) {
        // Cut between whole characters: a surrogate pair stays whole.
        int end = shown;
        if (text.at(end - 1).isHighSurrogate())
            --end;
        cut = text.left(end) + QChar(0x2026);
    }
    if (std::none_of(cut.cbegin(), cut.cend(), [](QChar c) { return breaksLine(c) || turnsDirection(c); }))
        return cut;
    QString shownText;
    shownText.reserve(cut.size());
    for (const QChar c : qAsConst(cut)) {
        if (breaksLine(c))
            shownText += QLatin1Char(' ');
        else if (!turnsDirection(c))
            shownText += c;
    }
    return shownText;
}

QString quotedName(const QString &name)
{
    return quoted(name, 120);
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

QStringList describe(const QVector<Repair> &repairs)
{
    QStringList said;
    for (const Repair &r : repairs) {
        // One arg() call each: a value from a file may hold "%1".
        const QString what = r.missing ? QStringLiteral("The skin had no %1").arg(r.key)
                                       : QStringLiteral("The skin's %1 \"%2\" is not a size from 1 to %3")
                                             .arg(r.key, quoted(r.was), QString::number(largest));
        said << QStringLiteral("%1: it takes the default %2 of %3 pixels.").arg(what, r.key, QString::number(r.now));
    }
    return said;
}

QString brief(const QVector<Repair> &repairs, const QString &source)
{
    QStringList given, taken;
    for (const Repair &r : repairs) {
        given << (r.missing ? QStringLiteral("no %1").arg(r.key)
                            : QStringLiteral("%1 \"%2\"").arg(r.key, quoted(r.was)));
        taken << QStringLiteral("%1 %2").arg(r.key, QString::number(r.now));
    }
    return QStringLiteral("%1 gives the skin %2: it takes the default %3 pixels.")
        .arg(source, given.join(QStringLiteral(" and ")), taken.join(QStringLiteral(" and ")));
}

} // namespace skinsize
