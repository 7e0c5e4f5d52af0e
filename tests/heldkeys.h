#pragma once
// The numbers an element's panel holds to a range (a spin box, the font
// dialog's sizes), by type, and values at and beyond each range; the
// choices it offers, and values it does not offer; for the tests of the
// file doors.
#include "app/mainwindow.h"
#include "elements/elementsides.h"
#include "elements/registry.h"
#include "properties/panelchoices.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QVector>

struct HeldKey
{
    QString key;
    elementsides::Bounds range;
};

// Every key of `type` the doors hold to a range of the panel.
inline QVector<HeldKey> heldKeys(registry::Type type)
{
    QVector<HeldKey> list;
    for (const QString &key : elementsides::mendedKeys(type))
        if (const std::optional<elementsides::Bounds> range = elementsides::heldRange(type, key))
            list.append({key, *range});
    return list;
}

// What a new element holds for `key`, by its built-in template `builtin`:
// the template's value, or 0 for a key the template lacks (a new jog has no
// logo border width).
inline QString newValue(const QMap<QString, QString> &builtin, const QString &key)
{
    return builtin.value(key, QStringLiteral("0"));
}

// The kinds of value beyond a range: one below it, one above it, no number
// at all, and a number no range holds written in exponent form.
constexpr int beyondKinds = 4;

inline QString beyond(const elementsides::Bounds &range, int kind)
{
    switch (kind % beyondKinds) {
    case 0:
        return QString::number(range.least - 1);
    case 1:
        return QString::number(range.most + 1);
    case 2:
        return QStringLiteral("abc");
    default:
        return QStringLiteral("1e9");
    }
}

// The kinds of value a choice does not offer: a number beyond its options,
// a negative one, a word, one of its values written otherwise, an empty
// value; and no line at all (a null text), which reads as 0, an option of
// every choice.
constexpr int unofferedKinds = 6;

inline QString unoffered(const panel::Choice &choice, int kind)
{
    switch (kind % unofferedKinds) {
    case 0:
        return QString::number(choice.options.last().value.toInt() + 5);
    case 1:
        return QStringLiteral("-1");
    case 2:
        return QStringLiteral("abc");
    case 3:
        return choice.options.last().value + QStringLiteral(".0");
    case 4:
        return QStringLiteral("");
    default:
        return QString();
    }
}

// What a choice offers, as a message says it: "Vertical (0), Horizontal (1)".
inline QString offeredOptions(const panel::Choice &choice)
{
    QStringList options;
    for (const panel::Option &o : choice.options)
        options << o.name + " (" + o.value + ")";
    return options.join(", ");
}

// The name of the option `value` of `choice`; the value itself for none.
inline QString optionName(const panel::Choice &choice, const QString &value)
{
    const panel::Option *option = panel::optionOf(choice, value);
    return option ? option->name : value;
}

// Whether the panel, showing element `i` of `type`, shows each choice it
// offers as the element holds it: the radio button of its option checked,
// a check box checked for "Yes" or its caption, a combo box at its option.
// A key the element lacks shows what it means there: 0, as the canvas
// draws it and the skin writes it.
inline void verifyPanelShowsChoices(MainWindow &w, registry::Type type, int i)
{
    const QMap<QString, QString> &map = w.properties.at(i);
    for (const panel::Choice &choice : panel::choices(type)) {
        const QString value = map.value(choice.key, QStringLiteral("0"));
        const panel::Option *option = panel::optionOf(choice, value);
        QVERIFY2(option, qPrintable(choice.key + "=" + value + " is none of " + offeredOptions(choice)));
        for (const QString &name : choice.controls) {
            QWidget *control = w.findChild<QWidget *>(name);
            QVERIFY2(control, qPrintable(name));
            bool shows = false;
            if (auto *combo = qobject_cast<QComboBox *>(control))
                shows = combo->currentText() == option->name;
            else if (auto *radio = qobject_cast<QRadioButton *>(control))
                shows = radio->isChecked() == (radio->text() == option->name);
            else if (auto *box = qobject_cast<QAbstractButton *>(control))
                shows = box->isChecked() == (option->name == "Yes" || option->name == box->text());
            QVERIFY2(shows, qPrintable(QString("%1 does not show %2=%3 (%4)%5")
                                           .arg(name, choice.key, value, option->name,
                                                map.contains(choice.key) ? "" : ", which its missing key means")));
        }
    }
}
