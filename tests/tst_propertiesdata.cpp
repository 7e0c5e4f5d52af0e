// The property panel's data and arithmetic: number and colour texts, the
// font label, the deck choice, and the layout records' widget names.
#include "testenv.h"

#include "app/mainwindow.h"
#include "model/typednumbers.h"
#include "properties/display.h"
#include "properties/editrecords.h"
#include "properties/panellayouts.h"
#include "properties/panelvalues.h"
#include "ui_mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>

// Checks the conversions and tables behind the property panel without filling a panel. A function
// ending in _data builds the table that the function of the same name then reads row by row, so a
// new case is a new row. The conversions are compared with exact expected results. The layout
// checks take their types from panel::types() and look the named widgets up in a real MainWindow,
// so a new type is covered without a change here. Declaring Rule as a metatype is what lets a
// table column carry it.
Q_DECLARE_METATYPE(typednumbers::Rule)

class TstPropertiesData : public QObject
{
    Q_OBJECT

private slots:
    void roundedUp_data()
    {
        // The expected texts are a ceiling written in Qt's default format of six significant
        // digits. 10.2 becomes 11 and -3.7 becomes -3, while 1250000 has seven digits before the
        // point and so turns into 1.25e+06.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction rounds up") << 10.2 << "11";
        QTest::newRow("half rounds up") << 20.5 << "21";
        QTest::newRow("just above whole") << 30.01 << "31";
        QTest::newRow("whole stays") << 40.0 << "40";
        QTest::newRow("negative rounds toward zero") << -3.7 << "-3";
        // The ceiling of -0.5 is negative zero, so the sign has to be dropped before the text is
        // made.
        QTest::newRow("small negative is zero, not -0") << -0.5 << "0";
        QTest::newRow("a million and a quarter") << 1250000.0 << "1.25e+06";
        QTest::newRow("six digits stay plain") << 999999.0 << "999999";
    }
    void roundedUp()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(panelvalues::roundedUp(value), text);
    }

    // What a number field takes, by its key's rule: the value, or a refusal.
    void typedNumbers_data()
    {
        using typednumbers::Rule;
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("value");
        QTest::newRow("place, fraction up to the pixel") << "100.5" << Rule::Pixel << true << 101.0;
        QTest::newRow("place, negative fraction") << "-40.9" << Rule::Pixel << true << -40.0;
        QTest::newRow("place, whole") << "120" << Rule::Pixel << true << 120.0;
        QTest::newRow("place, a letter O for a zero") << "12O" << Rule::Pixel << false << 0.0;
        QTest::newRow("place, empty") << "" << Rule::Pixel << false << 0.0;
        QTest::newRow("place, infinity") << "inf" << Rule::Pixel << false << 0.0;
        QTest::newRow("place, nan") << "nan" << Rule::Pixel << false << 0.0;
        // 1e20 is a finite number, so turning away infinity and nan is not enough to pass this
        // row.
        QTest::newRow("place, beyond any skin") << "1e20" << Rule::Pixel << false << 0.0;
        QTest::newRow("whole, a fraction") << "2.5" << Rule::Integer << false << 0.0;
        QTest::newRow("whole, negative") << "-7" << Rule::Integer << true << -7.0;
        QTest::newRow("truncated") << "9.7" << Rule::Truncated << true << 9.0;
        // The expected value is the float nearest 0.1 widened to double, about 0.1000000015. The
        // plain double 0.1 differs by more than QCOMPARE tolerates.
        QTest::newRow("single precision") << "0.1" << Rule::Single << true << double(0.1f);
        QTest::newRow("a point at the end") << "5." << Rule::Single << true << 5.0;
        // The half is cut to 0, which is also the value listed for a refusal; the read column is
        // what tells the two apart.
        QTest::newRow("a point at the start") << ".5" << Rule::Truncated << true << 0.0;
    }
    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(typednumbers::Rule, rule);
        QFETCH(bool, read);
        QFETCH(double, value);
        // No row expects -1, so an accepted text whose value was not written to got fails the
        // comparison below.
        double got = -1;
        QCOMPARE(typednumbers::parse(typed, rule, &got), read);
        if (read)
            QCOMPARE(got, value);
        // read() has no way to report a refusal, so a refused text must come back as 0.
        QCOMPARE(typednumbers::read(typed, rule), value);
    }

    void fontCaption_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("caption");
        QTest::newRow("bold") << "75" << "Arial 12 Bold";
        QTest::newRow("normal") << "50" << "Arial 12 Normal";
        QTest::newRow("empty") << "" << "Arial 12 Normal";
        // The weight is compared as a number: the word "bold" gives Normal, as an empty weight
        // does.
        QTest::newRow("other text") << "bold" << "Arial 12 Normal";
    }
    void fontCaption()
    {
        QFETCH(QString, weight);
        QFETCH(QString, caption);
        const QMap<QString, QString> map{{"textfont", "Arial"}, {"textsize", "12"}, {"textweight", weight}};
        QCOMPARE(panelvalues::fontCaption(map), caption);
    }

    void deckChoice_data()
    {
        // Decks 1 and 2 share choice 1. A missing or unreadable deck falls back to 0, the same as
        // "0", and "-1" keeps a choice of its own.
        QTest::addColumn<QString>("deck");
        QTest::addColumn<int>("choice");
        QTest::newRow("deck 1") << "1" << 1;
        QTest::newRow("deck 2") << "2" << 1;
        QTest::newRow("master") << "0" << 0;
        QTest::newRow("missing") << "" << 0;
        QTest::newRow("word") << "left" << 0;
        QTest::newRow("none") << "-1" << -1;
    }
    void deckChoice()
    {
        QFETCH(QString, deck);
        QFETCH(int, choice);
        QCOMPARE(panelvalues::deckChoice(deck), choice);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // The stored form is alpha first, then red, green and blue, so "#00ff00" comes back as
        // "#ff00ff00" with its full alpha written out.
        QTest::addColumn<QString>("stored");
        QTest::newRow("argb") << "#80ff0000" << QColor(255, 0, 0, 128) << "#80ff0000";
        QTest::newRow("rgb is opaque") << "#00ff00" << QColor(0, 255, 0) << "#ff00ff00";
        QTest::newRow("name") << "blue" << QColor(0, 0, 255) << "#ff0000ff";
        QTest::newRow("empty is invalid") << "" << QColor() << QString();
        QTest::newRow("unreadable is invalid") << "#12" << QColor() << QString();
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(QString, stored);
        const QColor read = panelvalues::colourOf(text);
        // Validity is compared first because an invalid colour has no stored text to check.
        QCOMPARE(read.isValid(), colour.isValid());
        if (colour.isValid()) {
            QCOMPARE(read, colour);
            QCOMPARE(panelvalues::colourText(read), stored);
        }
    }

    // Each of the 32 colour keys has a copy of its own in the item.
    void everyColourKeyHasItsOwnCopy()
    {
        ItemValues v;
        QSet<const QColor *> seen;
        for (const QString &key : panelvalues::colourKeys()) {
            // colourCopy gives a pointer to a member of ItemValues, null where the key has none,
            // as "fillgrad" shows below.
            QColor ItemValues::*copy = panelvalues::colourCopy(key);
            QVERIFY2(copy, qPrintable(key));
            // Two keys sharing one member would give the same address within v, and the set would
            // end up smaller than the key list.
            seen.insert(&(v.*copy));
        }
        QCOMPARE(panelvalues::colourKeys().size(), 32);
        QCOMPARE(seen.size(), 32);
        QVERIFY(!panelvalues::colourCopy("fillgrad"));
        // A gradient row carries two keys, and both must lead to a copy.
        for (const panel::GradientRow &row : panel::gradientRows()) {
            QVERIFY2(panelvalues::gradientCopy(row.key), qPrintable(row.key));
            QVERIFY2(panelvalues::gradientCopy(row.sharedKey), qPrintable(row.sharedKey));
        }
    }

    // Each record names its widgets in the right list and with the right kind:
    // a field that is no line edit or a list of the wrong length would be
    // skipped without a word.
    void layoutRecordsAreWhole_data()
    {
        QTest::addColumn<QString>("type");
        for (const QString &type : panel::types())
            QTest::newRow(qPrintable(type)) << type;
    }
    void layoutRecordsAreWhole()
    {
        QFETCH(QString, type);
        MainWindow w;
        const panel::Layout &l = *panel::layout(type);
        // Gives back the first name missing from the list, or an empty text. Comparing that with
        // QString() makes a failure print the offending name.
        const auto within = [](const QStringList &names, const QStringList &list) {
            for (const QString &name : names)
                if (!list.contains(name))
                    return name;
            return QString();
        };
        QCOMPARE(within(l.shown, panel::facetBoxes()), QString());
        QCOMPARE(within(l.extrasShown, panel::extras()), QString());
        QCOMPARE(within(l.sizeShown, panel::sizeWidgets()), QString());
        QCOMPARE(within(l.rowHidden, panel::borderRow()), QString());
        QCOMPARE(within(l.colourRowsShown, panel::colourRows()), QString());
        // A type either leaves the colour tabs alone or describes all five of them. The captions
        // go with the tabs by position, so both lists need the same length.
        QVERIFY(l.colourTabs.isEmpty() || l.colourTabs.size() == 5);
        QCOMPARE(l.colourCaptions.size(), l.colourTabs.size());
        QVERIFY(l.actionTabs.isEmpty() || l.actionTabs.size() == 4);
        QCOMPARE(l.actionCaptions.size(), l.actionTabs.size());
        // Every filled field is a spin box or a line edit that writes a key
        // for the type; a blank one is a line edit.
        for (const QString &name : panel::boundFields(l)) {
            QWidget *field = panelfill::widget(w, name);
            QVERIFY2(qobject_cast<QSpinBox *>(field) || qobject_cast<QLineEdit *>(field), qPrintable(name));
            // Two lookups must succeed: the record of the widget, then that record's row for this
            // type, whose key must not be empty.
            const edit::Record *record = edit::recordOf(name);
            QVERIFY2(record, qPrintable(name));
            const edit::TypeRow *row = edit::rowFor(record->rows, type);
            QVERIFY2(row && !row->key.isEmpty(), qPrintable(name));
        }
        // A blank field is one shown without text, which a spin box with its number cannot do.
        for (const QString &name : l.blank)
            QVERIFY2(qobject_cast<QLineEdit *>(panelfill::widget(w, name)), qPrintable(name));
        for (const panel::Caption &caption : l.captions)
            QVERIFY2(qobject_cast<QLabel *>(panelfill::widget(w, caption.widget)), qPrintable(caption.widget));
        QVERIFY(!l.title.isEmpty());
    }

    // A misspelt name in a layout record would silently leave a widget alone.
    void layoutNamesExistInTheForm()
    {
        MainWindow w;
        QStringList names = panel::facetBoxes() + panel::extras() + panel::sizeWidgets() + panel::borderRow()
                            + panel::colourRows();
        for (const QString &type : panel::types()) {
            const panel::Layout &l = *panel::layout(type);
            // Several of these lists, such as deck2Locked and disabled, are not looked at by
            // layoutRecordsAreWhole, so a wrong name there is caught here.
            names << l.shown << l.extrasShown << l.deck2Locked << l.alwaysDisabled << l.alwaysEnabled << l.rowHidden
                  << l.disabled << l.sizeShown << l.colourRowsShown;
            for (const panel::Place &place : l.places)
                names << place.widget;
            names << l.filled << l.blank;
            for (const panel::Caption &caption : l.captions)
                names << caption.widget;
        }
        for (const panel::GradientRow &row : panel::gradientRows())
            names << row.combo << row.endButton;
        for (const panel::Swatch &swatch : panel::swatches())
            names << swatch.widget;
        // The check runs after the gathering, through the same lookup that the layout check uses.
        for (const QString &name : qAsConst(names))
            QVERIFY2(panelfill::widget(w, name), qPrintable(name));
        // One swatch for each of the 32 colour keys counted above.
        QCOMPARE(panel::swatches().size(), 32);
    }
};

// The class is defined in a .cpp file, so its moc output has to be included here for the Q_OBJECT
// parts to link.
LUMAFORM_TEST_MAIN(TstPropertiesData)
#include "tst_propertiesdata.moc"
