// The action editor: the catalogue it reads, the search by the last word,
// inserting a chosen action, and the category list. Built without exec.
#include "testenv.h"

#include "properties/actioneditor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// Names come back in row order, so comparing two such lists checks the order of the rows as well
// as their content.
QStringList listed(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Works out from the catalogue rows what a search for `word` must list: names holding it anywhere,
// in either case, in catalogue order. An empty word is part of every name, so it gives them all.
QStringList containing(const ActionEditor &editor, const QString &word)
{
    QStringList names;
    for (const QVector<QString> &row : editor.actionrows)
        if (row.at(1).contains(word, Qt::CaseInsensitive))
            names << row.at(1);
    return names;
}

// A click on a row of the action list: the row becomes current, then the
// list reports the click.
void clickAction(ActionEditor &editor, const QString &name)
{
    const QList<QListWidgetItem *> found = editor.action_list->findItems(name, Qt::MatchExactly);
    // A failed check leaves only this helper, not the test that called it; it also keeps first()
    // off an empty list.
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    editor.action_list->setCurrentItem(found.first());
    // Setting the current item reports no click, so the signal is emitted by hand. The editor
    // refills the list in answer, so the items in `found` must not be used after this.
    emit editor.action_list->itemClicked(found.first());
}

// Returns the path even when the file could not be opened. The file closes as the function
// returns, so the content is on disk before the caller reads it.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.path() + "/catalogue.xml";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

} // namespace

// Each test builds its own ActionEditor, sets a text or sends a click, then compares the action
// list with what containing() or the editor's own lookups give. Text, list and description are
// checked apart, because some steps change one and must leave the others alone.
class TstActionEditor : public QObject
{
    Q_OBJECT

private slots:
    void catalogue()
    {
        const ActionCatalogue c = readcatalogue(":/Resources/English.xml");
        // These are exact counts: adding or removing an action or category in English.xml means
        // changing them here too.
        QCOMPARE(c.rows.size(), 654);
        QCOMPARE(c.categories.size(), 37);
        QSet<QString> names;
        QStringList seenCategories;
        const QRegularExpression valid("^[a-z0-9_]{2,34}$");
        // A row holds the category at 0, the action's name at 1 and its description at 2.
        for (const QVector<QString> &row : c.rows) {
            QVERIFY2(valid.match(row.at(1)).hasMatch(), qPrintable(row.at(1)));
            QVERIFY2(!names.contains(row.at(1)), qPrintable(row.at(1)));
            names.insert(row.at(1));
            QVERIFY(!row.at(0).isEmpty() && !row.at(0).contains(' '));
            QVERIFY(!row.at(2).isEmpty() && row.at(2).size() <= 640);
            // The actions of one category stand together.
            if (seenCategories.isEmpty() || seenCategories.last() != row.at(0)) {
                // A category that starts again after another one has come between fails here: rows
                // in the order a, a, b, a stop at the last a.
                QVERIFY2(!seenCategories.contains(row.at(0)), qPrintable(row.at(0)));
                seenCategories << row.at(0);
            }
        }
        // The category list must follow the order in which the rows first name each category.
        QCOMPARE(seenCategories, QStringList(c.categories.begin(), c.categories.end()));
        QVERIFY(QFile(":/Resources/English.xml").open(QIODevice::ReadOnly));
    }

    void unreadableCatalogues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("categories");
        QTest::newRow("not XML") << QByteArray("play cat=deck") << 0 << QStringList();
        // An element that looks like an action but stands outside <Actions> gives no row.
        QTest::newRow("no Actions") << QByteArray("<language><Other><play cat=\"a\">x</play></Other></language>") << 0
                                    << QStringList();
        // A missing cat and an empty one both count as the category "", which is listed once
        // although "deck" comes between its two actions. The XML comment gives no row, so three
        // rows remain.
        QTest::newRow("no category") << QByteArray("<language><Actions><play>Plays.</play><stop cat=\"deck\">Stops.</stop>"
                                                   "<!-- note --><pause cat=\"\">P</pause></Actions></language>")
                                     << 3 << QStringList{"", "deck"};
    }
    void unreadableCatalogues()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, rows);
        QFETCH(QStringList, categories);
        QTemporaryDir dir;
        const ActionCatalogue c = readcatalogue(writeFile(dir, content));
        QCOMPARE(c.rows.size(), rows);
        QCOMPARE(QStringList(c.categories.begin(), c.categories.end()), categories);
        // A file that does not exist gives an empty catalogue, just as unreadable content does.
        QCOMPARE(readcatalogue(dir.path() + "/missing.xml").rows.size(), 0);
    }

    void builtWithEmptyText()
    {
        ActionEditor editor;
        QCOMPARE(editor.windowTitle(), QString("Action Editor"));
        QCOMPARE(editor.objectName(), QString("ActionEditor"));
        QCOMPARE(editor.size(), QSize(730, 442));
        QVERIFY(!(editor.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(editor.description_text->isReadOnly());
        QCOMPARE(listed(editor.category_list), QStringList(editor.categories.begin(), editor.categories.end()));
        QCOMPARE(editor.action_list->count(), 0);
        // Setting an empty text lists nothing, unlike a text ending in a space, whose empty last
        // word lists every action.
        editor.setaction(QString());
        QCOMPARE(editor.action_list->count(), 0);
        QVERIFY(editor.description_text->toPlainText().isEmpty());
        QCOMPARE(editor.getaction(), QString());
    }

    void searchByLastWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::newRow("two words") << "deck 1 PLAY" << "PLAY";
        QTest::newRow("trailing space lists every action") << "deck 1 " << "";
        QTest::newRow("one word") << "loop" << "loop";
    }
    void searchByLastWord()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        ActionEditor editor;
        editor.setaction(text);
        const QStringList expected = containing(editor, word);
        // Without this check, expected.first() below could be called on an empty list.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(listed(editor.action_list), expected);
        QCOMPARE(editor.action_list->currentRow(), 0);
        QCOMPARE(editor.description_text->toPlainText(), editor.get_action_description(expected.first()));
        if (word.isEmpty())
            QCOMPARE(editor.action_list->count(), editor.actionrows.size());
    }

    // A search without a match empties the list but leaves the description of the action shown
    // before.
    void noMatchKeepsTheDescription()
    {
        ActionEditor editor;
        editor.setaction("play");
        const QString shown = editor.description_text->toPlainText();
        QVERIFY(!shown.isEmpty());
        editor.setaction("play qqqzzz");
        QCOMPARE(editor.action_list->count(), 0);
        QCOMPARE(editor.description_text->toPlainText(), shown);
    }

    void cursorMoveSearchesAgain()
    {
        ActionEditor editor;
        editor.setaction("deck sync");
        editor.action_list->setCurrentRow(editor.action_list->count() - 1);
        // The list is emptied by hand while the text stays the same, so only a search started by
        // the cursor move can fill it again.
        editor.action_list->clear();
        QTest::keyClick(editor.action_edit, Qt::Key_Left);
        QCOMPARE(listed(editor.action_list), containing(editor, "sync"));
        QCOMPARE(editor.action_list->currentRow(), 0);
        QCOMPARE(editor.getaction(), QString("deck sync"));
    }

    void choosingReplacesTheLastWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("result");
        // Only the part after the last space is replaced: "play_p" goes and both spaces before it
        // stay.
        QTest::newRow("two spaces kept") << "deck  play_p" << "play_pause" << "deck  play_pause";
        QTest::newRow("after a trailing space") << "deck 2 " << "cue" << "deck 2 cue";
        QTest::newRow("empty text") << "" << "sync" << "sync";
    }
    void choosingReplacesTheLastWord()
    {
        QFETCH(QString, text);
        QFETCH(QString, chosen);
        QFETCH(QString, result);
        ActionEditor editor;
        editor.setaction(text);
        // setaction() leaves the list empty for an empty text, so the search is run directly to
        // have a row to click.
        if (text.isEmpty())
            editor.find_actions(QString());
        clickAction(editor, chosen);
        QCOMPARE(editor.getaction(), result);
        // The search runs again on the inserted name.
        QCOMPARE(listed(editor.action_list), containing(editor, chosen));
        QCOMPARE(editor.action_list->currentRow(), 0);
    }

    // A real click refills the list from inside the list's own click.
    void mouseClickOnAnAction()
    {
        ActionEditor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setaction("deck 1 play_p");
        QListWidgetItem *item = editor.action_list->item(0);
        QVERIFY(item);
        // The name is copied before the click, because refilling the list does away with the item
        // it was read from.
        const QString name = item->text();
        // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not
        // to the list widget.
        QTest::mouseClick(editor.action_list->viewport(), Qt::LeftButton, {},
                          editor.action_list->visualItemRect(item).center());
        QCOMPARE(editor.getaction(), "deck 1 " + name);
        QCOMPARE(listed(editor.action_list), containing(editor, name));

        QListWidgetItem *category = editor.category_list->item(0);
        QTest::mouseClick(editor.category_list->viewport(), Qt::LeftButton, {},
                          editor.category_list->visualItemRect(category).center());
        // The category item is still read after its click, so this counts on the category list
        // keeping its items.
        QCOMPARE(listed(editor.action_list), editor.get_actions_per_category(category->text()));
    }

    // Choosing an action searches for its name, and the first match becomes current even when it
    // is another action. After "loop" is chosen, the text says "loop" while the current row and
    // the description belong to the first name containing it.
    void earlierActionContainingTheChoiceBecomesCurrent()
    {
        ActionEditor editor;
        editor.setaction("lo");
        clickAction(editor, "loop");
        const QStringList matches = containing(editor, "loop");
        QVERIFY(matches.first() != "loop");   // "cue_loop" stands before "loop"
        QCOMPARE(editor.action_list->currentItem()->text(), matches.first());
        QCOMPARE(editor.description_text->toPlainText(), editor.get_action_description(matches.first()));
        QCOMPARE(editor.getaction(), QString("loop"));
    }

    // Clicking a category fills the action list without a search, so the text typed and the
    // description shown must both stay as they were.
    void categoryListsItsActions()
    {
        ActionEditor editor;
        editor.setaction("deck pla");
        const QString shown = editor.description_text->toPlainText();
        QListWidgetItem *category = editor.category_list->item(3);
        emit editor.category_list->itemClicked(category);
        QCOMPARE(listed(editor.action_list), editor.get_actions_per_category(category->text()));
        QVERIFY(editor.action_list->count() > 0);
        QCOMPARE(editor.getaction(), QString("deck pla"));
        QCOMPARE(editor.description_text->toPlainText(), shown);
    }

    void descriptions()
    {
        ActionEditor editor;
        QCOMPARE(editor.get_action_description("no_such_action"), QString());
        QVERIFY(editor.get_action_description("play").startsWith("Starts playing"));
        // Descriptions are looked up by the exact name: "Play" gives an empty string although
        // "play" has a text, unlike the search, which ignores case.
        QCOMPARE(editor.get_action_description("Play"), QString());
        QVERIFY(editor.get_actions_per_category("Deck").isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it, or the test would not link.
LUMAFORM_TEST_MAIN(TstActionEditor)
#include "tst_actioneditor.moc"
