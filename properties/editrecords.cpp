// The routine that walks an edit record, and the reading and writing that
// the handlers with special steps share with it.
#include "properties/editrecords.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "elements/keys.h"
#include "elements/skinsize.h"
#include "model/mapvalues.h"
#include "model/typednumbers.h"
#include "properties/panellayouts.h"

#include <cmath>

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QValidator>

namespace edit {

Copy copyOf(const QString &key)
{
    const keys::Key *k = keys::find(key);
    if (!k)
        return {};
    switch (k->frame) {
    case keys::Frame::Radius:
        return Copy(std::in_place_type<int BasicShapesItem::*>, &BasicShapesItem::radius);
    case keys::Frame::Border:
        return Copy(std::in_place_type<int BasicShapesItem::*>, &BasicShapesItem::borderwd);
    case keys::Frame::None:
        break;
    }
    return std::visit(
        [](auto member) -> Copy {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, int ItemValues::*> || std::is_same_v<M, double ItemValues::*>
                          || std::is_same_v<M, bool ItemValues::*> || std::is_same_v<M, QString ItemValues::*>) {
                // A member of the values is a member of the item that holds them.
                using T = std::remove_reference_t<decltype(std::declval<ItemValues>().*member)>;
                return Copy(std::in_place_type<T BasicShapesItem::*>, static_cast<T BasicShapesItem::*>(member));
            } else {
                return {};
            }
        },
        k->field);
}

bool matches(const TypeRow &row, const QString &type)
{
    return row.types.contains(type) != row.except;
}

const TypeRow *rowFor(const QVector<TypeRow> &rows, const QString &type)
{
    for (const TypeRow &row : rows)
        if (matches(row, type))
            return &row;
    return nullptr;
}

QWidget *control(MainWindow &window, const QString &name)
{
    return name.isEmpty() ? nullptr : window.findChild<QWidget *>(name);
}

QString fileName(const QString &path)
{
    return QDir::fromNativeSeparators(path).section('/', -1);
}

static QString controlText(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->text();
    return QString();
}

Value read(MainWindow &window, const QString &widget, Read how, const QString &fixed, const QString &type,
           const QString &key)
{
    QWidget *source = control(window, widget);
    Value v;
    switch (how) {
    case Read::Value:
        // The value, not the text being typed: the map holds a whole number in range.
        if (auto *spin = qobject_cast<QSpinBox *>(source)) {
            v.number = spin->value();
            v.text = QString::number(spin->value());
        }
        break;
    case Read::Typed:
        // The constructor reads the stored text by the same rule.
        v.text = controlText(source);
        v.number = typednumbers::read(v.text, typednumbers::rule(type, key));
        break;
    case Read::Checked:
        if (auto *box = qobject_cast<QAbstractButton *>(source))
            v.on = box->isChecked();
        v.text = v.on ? "1" : "0";
        v.number = v.on ? 1 : 0;
        break;
    case Read::Text:
        v.text = controlText(source);
        break;
    case Read::Fixed:
        v.text = fixed;
        v.number = mapvalues::number(fixed);
        v.on = fixed == "1";
        break;
    }
    return v;
}

std::optional<typednumbers::Rule> numberRule(MainWindow &w, const QString &widget)
{
    const Record *record = recordOf(widget);
    if (!record || record->read != Read::Typed || record->rows.isEmpty())
        return std::nullopt;
    const int element = record->rule.guard == Guard::Background ? 0 : w.get_selected(1);
    const QString type = w.properties.value(element).value(QStringLiteral("type"));
    const TypeRow *row = rowFor(record->rows, type);
    if (!row || row->key.isEmpty())
        row = &record->rows.first();
    return typednumbers::rule(type, row->key);
}

static QString numbersOnly(typednumbers::Rule rule)
{
    return typednumbers::takesFractions(rule) ? QStringLiteral("a number") : QStringLiteral("a whole number");
}

// Why `text`, read as `value`, is no value of `key` on element `element`;
// empty when it is one.
static QString outOfRange(int element, const QString &key, const QString &text, double value)
{
    const keys::Key *k = keys::find(key);
    switch (k ? k->range : keys::Range::Any) {
    case keys::Range::Any:
        break;
    case keys::Range::Size:
    case keys::Range::Drawn:
        // The rule every file door mends by, too.
        if (!keys::inRange(*k, text, value))
            return QStringLiteral("\"%1\" is not a size from %2 to %3")
                .arg(skinsize::quoted(text), QString::number(keys::lowest(*k)), QString::number(skinsize::largest));
        break;
    case keys::Range::Side:
        if (!skinsize::side(text))
            return QStringLiteral("\"%1\" is not a %2%3 from 1 to %4 pixels")
                .arg(skinsize::quoted(text), element == 0 ? QStringLiteral("skin ") : QString(), key,
                     QString::number(skinsize::largest));
        break;
    }
    return QString();
}

bool typedNumber(MainWindow &w, const QString &widget, int element, const QString &key, double *value)
{
    auto *field = qobject_cast<QLineEdit *>(control(w, widget));
    if (!field || element < 0 || element >= w.properties.size())
        return false;
    const QMap<QString, QString> &map = w.properties.at(element);
    const typednumbers::Rule rule = typednumbers::rule(map.value(QStringLiteral("type")), key);
    const QString text = field->text();
    const QString shown = fieldText(rule, map.value(key));
    // A field left as it shows the element (Enter or Tab again, or a click
    // into it and out) takes nothing: the element keeps the text its file or
    // an earlier edit gave it, whatever the field rounds it to.
    if (text == shown)
        return false;
    QString why;
    if (!typednumbers::parse(text, rule, value))
        why = QStringLiteral("\"%1\" is not %2").arg(skinsize::quoted(text), numbersOnly(rule));
    else
        why = outOfRange(element, key, text, *value);
    if (!why.isEmpty()) {
        refuse(w, why + QStringLiteral(": the value stays as it was"));
        field->setText(shown);
        return false;
    }
    taken(w);
    return true;
}

// What a field of `rule` may hold on the way to a number: nothing yet, a
// sign, a point.
static bool started(const QString &input)
{
    return input.isEmpty() || input == QLatin1String("-") || input == QLatin1String(".")
           || input == QLatin1String("-.");
}

// The characters a field of `rule` takes at all.
static bool typable(typednumbers::Rule rule, const QString &input)
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]*$"));
    static const QRegularExpression fraction(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    return (typednumbers::takesFractions(rule) ? fraction : whole).match(input).hasMatch();
}

bool takesAsTyped(typednumbers::Rule rule, const QString &text)
{
    double value = 0;
    return typable(rule, text) && typednumbers::parse(text, rule, &value);
}

QString fieldText(typednumbers::Rule rule, const QString &text)
{
    double value = 0;
    if (takesAsTyped(rule, text) || !typednumbers::parse(text, rule, &value))
        return text;
    // Single precision would show "640.700012207031" for "6.407e2".
    if (rule == typednumbers::Rule::Single)
        value = text.trimmed().toDouble();
    return QString::number(value + 0.0, 'g', 15);
}

QString shownText(const Record &record, const QMap<QString, QString> &map, const QString &key)
{
    if (record.read != Read::Typed)
        return map.value(key);
    return fieldText(typednumbers::rule(map.value(QStringLiteral("type")), key), map.value(key));
}

int shownValue(const QSpinBox &box, const QMap<QString, QString> &map, const QString &key)
{
    const double taken = keys::number(map, key);
    return int(qBound(double(box.minimum()), std::trunc(taken), double(box.maximum())));
}

// The status bar keeps the refusal note it shows under this name.
static const char *const refusalNote = "lumaformRefusalNote";

void refuse(MainWindow &w, const QString &note)
{
    w.statusBar()->showMessage(note, 0);
    w.statusBar()->setProperty(refusalNote, note);
}

void taken(MainWindow &w)
{
    QStatusBar *bar = w.statusBar();
    const QString note = bar->property(refusalNote).toString();
    if (!note.isEmpty() && bar->currentMessage() == note)
        bar->clearMessage();
    bar->setProperty(refusalNote, QVariant());
}

QValidator::State numberState(typednumbers::Rule rule, const QString &input)
{
    if (!typable(rule, input))
        return QValidator::Invalid;
    if (takesAsTyped(rule, input))
        return QValidator::Acceptable;
    return started(input) ? QValidator::Intermediate : QValidator::Invalid;
}

namespace {

// Takes what the field's rule reads, for the element the field edits at the
// moment of typing, and what may still become it (nothing yet, a sign, a
// point). Everything else is refused as it is typed or pasted.
class NumberValidator : public QValidator
{
public:
    NumberValidator(MainWindow &w, const QString &widget, QObject *parent)
        : QValidator(parent), window(w), widget(widget)
    {
    }

    State validate(QString &input, int &) const override
    {
        return numberState(numberRule(window, widget).value_or(typednumbers::Rule::Single), input);
    }

    // A field left empty or half-typed (Enter, or the focus gone) takes
    // nothing and shows the value of the skin or element it edits again:
    // the value stays, so the field never stands empty beside it.
    void fixup(QString &input) const override
    {
        const Record *record = recordOf(widget);
        if (!record)
            return;
        const int element = record->rule.guard == Guard::Background ? 0 : window.get_selected(1);
        if (element < 0 || element >= window.properties.size())
            return;
        const QMap<QString, QString> &map = window.properties.at(element);
        const QString type = map.value(QStringLiteral("type"));
        const TypeRow *row = rowFor(record->rows, type);
        if (row && !row->key.isEmpty())
            input = fieldText(typednumbers::rule(type, row->key), map.value(row->key));
    }

private:
    MainWindow &window;
    QString widget;
};

} // namespace

void attachNumberFields(MainWindow &w)
{
    for (auto record = records().cbegin(); record != records().cend(); ++record) {
        auto *field = qobject_cast<QLineEdit *>(control(w, record.key()));
        if (!field || record->read != Read::Typed)
            continue;
        const QString widget = record.key();
        field->setValidator(new NumberValidator(w, widget, field));
        QObject::connect(field, &QLineEdit::inputRejected, &w, [&w, widget] {
            const typednumbers::Rule rule = numberRule(w, widget).value_or(typednumbers::Rule::Single);
            refuse(w, QStringLiteral("This field takes %1 only").arg(numbersOnly(rule)));
        });
    }
}

void holdRanges(MainWindow &w)
{
    for (const panel::Held &h : panel::heldRanges())
        if (auto *box = qobject_cast<QSpinBox *>(control(w, h.widget)))
            box->setRange(h.least, h.most);
}

void detachNumberFields(MainWindow &w)
{
    for (QLineEdit *field : w.findChildren<QLineEdit *>()) {
        if (auto *validator = dynamic_cast<const NumberValidator *>(field->validator())) {
            field->setValidator(nullptr);
            delete validator;
        }
    }
}

void setCopy(BasicShapesItem *item, const Copy &copy, const Value &value)
{
    if (!item)
        return;
    if (auto m = std::get_if<int BasicShapesItem::*>(&copy))
        item->**m = int(value.number);   // numbers are bounded when read
    else if (auto m = std::get_if<double BasicShapesItem::*>(&copy))
        item->**m = value.number;
    else if (auto m = std::get_if<bool BasicShapesItem::*>(&copy))
        item->**m = value.on;
    else if (auto m = std::get_if<QString BasicShapesItem::*>(&copy))
        item->**m = value.text;
    else
        return;
    item->updatelook();
}

void store(MainWindow &w, const QList<int> &targets, const QString &key, const Copy &copy, const Value &value)
{
    for (int t : targets) {
        w.properties[t].insert(key, value.text);
        setCopy(w.items.at(t), copy, value);
    }
}

void apply(MainWindow &w, const QString &widget, const Record &record)
{
    QList<int> target = targets(w, record.rule);
    if (target.isEmpty())
        return;
    const QString type = w.properties.at(target.first()).value("type");
    const TypeRow *row = rowFor(record.rows, type);
    if (!row || row->key.isEmpty())
        return;
    if (row->own)
        target = {target.first()};

    Value value = read(w, widget, record.read, record.fixed, type, row->key);
    if (record.read == Read::Typed && !typedNumber(w, widget, target.first(), row->key, &value.number))
        return;
    // A spin box left at the value it shows the element takes nothing: a
    // file's "7.5" stays, though the box shows a whole number.
    if (auto *spin = record.read == Read::Value ? qobject_cast<QSpinBox *>(control(w, widget)) : nullptr;
        spin && spin->value() == shownValue(*spin, w.properties.at(target.first()), row->key))
        return;
    for (const Enable &e : record.enables)
        if (QWidget *c = control(w, e.widget))
            c->setEnabled(e.state == Enable::Follow ? value.on : e.state == Enable::On);

    for (int t : target) {
        w.properties[t].insert(row->key, value.text);
        BasicShapesItem *item = w.items.at(t);
        if (row->copyFrom && item) {
            row->copyFrom(*item, w.properties.at(t));
            item->updatelook();
        } else {
            setCopy(item, row->copy, value);
        }
    }
}

} // namespace edit
