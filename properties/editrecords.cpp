// The routine that walks an edit record, and the reading and writing that
// the handlers with special steps share with it.
#include "properties/editrecords.h"

#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "model/mapvalues.h"
#include "model/typednumbers.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>

namespace edit {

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
    const QList<int> target = targets(w, record.rule);
    if (target.isEmpty())
        return;
    const QString type = w.properties.at(target.first()).value("type");
    const TypeRow *row = rowFor(record.rows, type);
    if (!row || row->key.isEmpty())
        return;

    const Value value = read(w, widget, record.read, record.fixed, type, row->key);
    for (const Enable &e : record.enables)
        if (QWidget *c = control(w, e.widget))
            c->setEnabled(e.state == Enable::Follow ? value.on : e.state == Enable::On);

    for (int t : target) {
        w.properties[t].insert(row->key, value.text);
        Value copied = value;
        if (row->copyFrom)
            copied.text = row->copyFrom(w.properties.at(t));
        setCopy(w.items.at(t), row->copy, copied);
    }
}

} // namespace edit
