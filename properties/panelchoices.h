#pragma once
// The choices of the property panel as data: each check box, set of radio
// buttons and combo box that writes a key of an element, with the values it
// offers and the words it shows them by, for every type whose panel shows
// it. The values come from the controls' edit records and the gradient
// rows; the file doors hold each key to the values its field offers
// (elementsides), so that what the panel shows is what Save and the export
// write. No widgets.
#include <QString>
#include <QStringList>
#include <QVector>

namespace registry {
enum class Type;
}

namespace panel {

struct GradientRow;

// A value a choice offers, and what the panel shows for it ("Vertical",
// "Linear Hor"; a check box's "Yes" and "No").
struct Option
{
    QString value;
    QString name;
};

// A key of an element that the panel offers a choice of.
struct Choice
{
    QString key;
    QString word; // what a message calls it ("orientation", "Ring fill gradient")
    QVector<Option> options;
    // An edit of it gives the deck-2 twin the same.
    bool mirrored = false;
    QStringList controls; // the form's controls that show it
};

// The choices the panel of `type` offers, one per key; none for a type
// without a panel.
const QVector<Choice> &choices(registry::Type type);

// The deck of an element, which the Deck radio buttons show and every type's
// panel offers: Deck (1, and 2 for a deck-2 twin), Master (0), None (-1).
// Not among choices(): its edit shows or hides the twin, and a value it does
// not offer takes a value of its own rule rather than the template's (a
// template's deck is never taken: a new element stands on the deck its
// palette button gives).
const Choice &deck();

// The choice of `key` the panel of `type` offers; nullptr for none.
const Choice *choiceOf(registry::Type type, const QString &key);

// Whether `choice` offers `text`, as written ("1.0" and " 1" are no option).
bool offers(const Choice &choice, const QString &text);

// The option of `choice` whose value is `value`; nullptr for none.
const Option *optionOf(const Choice &choice, const QString &value);

// The options a gradient combo box offers: a fill's four, a border's three.
const QVector<Option> &gradientOptions(const GradientRow &row);

// Whether some gradient combo box of the panel offers `text` for the
// gradient key `key` (the profile door, which does not know the type).
bool offersGradient(const QString &key, const QString &text);

// The value the "Horizontal" box writes for an element of `type` when
// checked: "1", but "0" for the scratch waveform, which counts the other
// way round.
QString horizontal(const QString &type);

} // namespace panel
