#include "skinsize.h"

#include "files/projectfile.h"
#include "model/typednumbers.h"

#include <QDir>
#include <QStringList>
#include <QTextBoundaryFinder>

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

const QChar ellipsis(0x2026);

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

// Where the first code point of `text` (a lone surrogate as itself) for
// which `f` answers true stands; -1 where none does.
template <typename F>
int findPoint(const QString &text, F f)
{
    for (int i = 0; i < text.size(); ++i) {
        uint u = text.at(i).unicode();
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            u = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        if (f(u))
            return i;
        if (pair)
            ++i;
    }
    return -1;
}

// Writing that runs right to left: its letters, its marks, its digits.
bool rightToLeft(uint u)
{
    const QChar::Direction d = QChar::direction(u);
    return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
}

// A character that draws nothing: white space, a control character, a
// format character other than the few that carry a sign of their own, and
// the other characters Unicode has ignored where not supported.
bool drawsNothing(uint u)
{
    switch (QChar::category(u)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
        return true;
    case QChar::Other_Format:
        // The number signs written before digits show.
        return !((u >= 0x0600 && u <= 0x0605) || u == 0x06DD || u == 0x070F || u == 0x08E2 || u == 0x110BD
                 || u == 0x110CD);
    default:
        return u == 0x034F || u == 0x115F || u == 0x1160 || u == 0x17B4 || u == 0x17B5
               || (u >= 0x180B && u <= 0x180F) || u == 0x3164 || (u >= 0xFE00 && u <= 0xFE0F) || u == 0xFFA0
               || (u >= 0xFFF0 && u <= 0xFFF8) || (u >= 0x1BCA0 && u <= 0x1BCA3) || (u >= 0x1D173 && u <= 0x1D17A)
               || (u >= 0xE0000 && u <= 0xE0FFF);
    }
}

bool showsSomething(uint u)
{
    return !drawsNothing(u);
}

// The end of the last whole character within the first `units` of `text`
// (longer than that): a letter keeps its marks, a pair of surrogates stays
// whole. A single character longer than all of them is cut between its
// code points.
int wholeEnd(const QString &text, int units)
{
    // Only the beginning is looked at: whether a boundary lies at `units`
    // depends on the character after it, never on those further on.
    const QString head = text.left(units + 2);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, head);
    characters.setPosition(units);
    int end = characters.isAtBoundary() ? units : characters.toPreviousBoundary();
    if (end <= 0) {
        end = units;
        if (text.at(end - 1).isHighSurrogate())
            --end;
    }
    return end;
}

// The start of the first whole character within the last `units` of `text`
// (longer than that), by the same rule.
int wholeStart(const QString &text, int units)
{
    const int wanted = text.size() - units;
    // A few characters before it decide whether a boundary lies there.
    const int from = qMax(0, wanted - 8);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.mid(from));
    characters.setPosition(wanted - from);
    int start = characters.isAtBoundary() ? wanted - from : characters.toNextBoundary();
    if (start < 0 || from + start >= text.size()) {
        start = wanted - from;
        if (text.at(wanted).isLowSurrogate())
            ++start;
    }
    return from + start;
}

// `text` from `from`: the first `shown` units of it by whole characters
// and an ellipsis when it goes on.
QString beginning(const QString &text, int from, int shown)
{
    if (text.size() - from <= shown + 1)
        return text.mid(from);
    const QString head = text.mid(from, shown + 2);
    return head.left(wholeEnd(head, shown)) + ellipsis;
}

// `text` on the line of the sentence around it, in its own direction.
QString onItsLine(const QString &text)
{
    QString line = text;
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return breaksLine(c) || turnsDirection(c); })) {
        line.clear();
        line.reserve(text.size());
        for (const QChar c : text) {
            if (breaksLine(c))
                line += QLatin1Char(' ');
            else if (!turnsDirection(c))
                line += c;
        }
    }
    // Isolated, the words of the sentence keep their order on either side
    // of it, whichever way it runs (first strong letter inside decides): a
    // name in Hebrew neither turns the sentence nor takes the punctuation
    // and the next quoted name with it.
    if (findPoint(line, rightToLeft) >= 0)
        return QChar(0x2068) + line + QChar(0x2069);
    return line;
}

} // namespace

QString quoted(const QString &text, int shown)
{
    QString cut = beginning(text, 0, shown);
    if (cut.size() < text.size() && showsNothing(cut.chopped(1))) {
        // A long run of spaces or marks: what comes after it is named.
        const int shows = findPoint(text, showsSomething);
        if (shows > 0)
            cut = ellipsis + beginning(text, shows, shown);
    }
    return onItsLine(cut);
}

QString quotedName(const QString &name)
{
    return quoted(name, longestQuote);
}

QString quotedPath(const QString &path)
{
    const int shown = longestQuote;
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() <= shown + 1)
        return onItsLine(native);
    // The end names the file, so it gets the larger part.
    const int head = wholeEnd(native, shown / 4);
    const int tail = wholeStart(native, shown - head - 1);
    return onItsLine(native.left(head) + ellipsis + native.mid(tail));
}

QString quotedWhole(const QString &text)
{
    return onItsLine(text);
}

bool showsNothing(const QString &text)
{
    return findPoint(text, showsSomething) < 0;
}

QString namedAnew(const QStringList &names, const QString &whose)
{
    if (names.isEmpty())
        return QString();
    // However many there are, the sentence names a few.
    const int listed = 5;
    QStringList shown;
    for (int k = 0; k < qMin(int(names.size()), listed); ++k)
        shown << quotedName(names.at(k));
    const QString last =
        names.size() > listed ? QStringLiteral("%1 more").arg(names.size() - listed) : shown.takeLast();
    const QString list = shown.isEmpty() ? last : shown.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    // One arg() call each: a name may hold "%1".
    if (names.size() == 1)
        return QStringLiteral("An element %1 had a name that shows nothing (only spaces or invisible characters): it "
                              "is named %2, as a new element of its type is.")
            .arg(whose, list);
    return QStringLiteral("%1 elements %2 had names that show nothing (only spaces or invisible characters): they "
                          "are named %3, as new elements of their types are.")
        .arg(QString::number(names.size()), whose, list);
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
