/*
 * Loads the action catalogue from a resource and helps complete the last word of an edited line.
 * Each reported cursor move searches the names by that word, refills the action list and describes
 * the first match. Clicking a category lists its actions instead, and clicking an action writes
 * its name into the line, which may move the cursor and so search again. Since every search clears
 * the action list, its item pointers don't outlive one.
 */
#include "properties/actioneditor.h"

#include "app/wheelguard.h"

#include <QDomDocument>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

const char *const catalogueFile = ":/Resources/English.xml";

// The word the search and the insertion work on: the text after the last
// space, empty parts kept.
QStringList words(const QString &text)
{
    // Even an empty line splits into one empty part, so callers can take last() unchecked. "Go "
    // ends in an empty part, which a chosen action fills.
    return text.split(' ', Qt::KeepEmptyParts);
}

} // namespace

ActionCatalogue readcatalogue(const QString &path)
{
    ActionCatalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return catalogue;
    QDomDocument document;
    if (!document.setContent(&file))
        return catalogue;
    // With no "Actions" element, item(0) is a null node whose first child is null too, so the loop
    // never runs.
    const QDomElement actions = document.elementsByTagName("Actions").item(0).toElement();
    for (QDomNode node = actions.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement action = node.toElement();
        if (action.isNull())
            continue;   // comments and stray text are no actions
        const QString category = action.attribute("cat");
        // The test keeps each category once, in catalogue order; an action without "cat" falls
        // under an empty one.
        if (!catalogue.categories.contains(category))
            catalogue.categories.append(category);
        catalogue.rows.append({category, action.tagName(), action.text()});
    }
    return catalogue;
}

ActionEditor::ActionEditor(QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName("ActionEditor");
    resize(730, 442);
    setWindowTitle(tr("Action Editor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    action_edit = new QLineEdit(this);
    category_list = new QListWidget(this);
    action_list = new QListWidget(this);
    description_text = new QPlainTextEdit(this);
    description_text->setReadOnly(true);
    description_text->setStyleSheet("background-color: #eeeeee;border: 0px;");

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Action"), this), 0, 0);
    grid->addWidget(action_edit, 1, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Category :"), this), 2, 0);
    grid->addWidget(new QLabel(tr("Action :"), this), 2, 1);
    grid->addWidget(new QLabel(tr("Description :"), this), 2, 2);
    grid->addWidget(category_list, 3, 0, 2, 1);
    grid->addWidget(action_list, 3, 1, 2, 1);
    grid->addWidget(description_text, 3, 2, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 3);
    for (int column = 0; column < 3; ++column)
        grid->setColumnMinimumWidth(column, 200);

    // Loaded first, as displaycategories reads what this fills.
    loadactions();
    displaycategories();

    connect(action_list, &QListWidget::itemClicked, this, &ActionEditor::actionselected);
    connect(category_list, &QListWidget::itemClicked, this, &ActionEditor::categoryselected);
    connect(action_edit, &QLineEdit::cursorPositionChanged, this, &ActionEditor::cursor);
    wheelguard::install(this);
}

ActionEditor::~ActionEditor() = default;

void ActionEditor::setaction(const QString &text)
{
    action_edit->setText(text);
}

QString ActionEditor::getaction() const
{
    return action_edit->text();
}

QList<QString> ActionEditor::get_actions_per_category(QString category)
{
    QList<QString> names;
    for (const QVector<QString> &row : qAsConst(actionrows))
        if (row.at(0) == category)
            names << row.at(1);
    return names;
}

// Where several rows share a name, the last one's description wins; an unknown name gives empty
// text.
QString ActionEditor::get_action_description(QString actionname)
{
    QString description;
    for (const QVector<QString> &row : qAsConst(actionrows))
        if (row.at(1) == actionname)
            description = row.at(2);
    return description;
}

// Adds to the list without clearing it, so a second call would show the categories twice.
void ActionEditor::displaycategories()
{
    for (const QString &category : qAsConst(categories))
        category_list->addItem(category);
}

void ActionEditor::loadactions()
{
    const ActionCatalogue catalogue = readcatalogue(catalogueFile);
    actionrows = catalogue.rows;
    categories = catalogue.categories;
}

void ActionEditor::actionselected(QListWidgetItem *item)
{
    actionchanged(item);
    QListWidgetItem *current = action_list->currentItem();
    if (!current)
        return;
    QStringList parts = words(action_edit->text());
    // Only the last word changes: "Go Ne" with "Next" chosen becomes "Go Next". Joining the kept
    // empty parts restores repeated spaces.
    parts.last() = current->text();
    // If this moves the cursor, cursor() runs at once and clears the action list, deleting item
    // and current; use neither afterwards.
    action_edit->setText(parts.join(' '));
    action_edit->setFocus();
}

void ActionEditor::categoryselected(QListWidgetItem *item)
{
    if (!item)
        return;
    action_list->clear();
    action_list->addItems(get_actions_per_category(item->text()));
}

void ActionEditor::actionchanged(QListWidgetItem *item)
{
    if (!item)
        return;
    description_text->clear();
    description_text->appendPlainText(get_action_description(item->text()));
}

void ActionEditor::actionentered(int) {}

void ActionEditor::cursor(int prev, int current)
{
    // The line's first report of its cursor at the start is no move.
    if (prev < 0 && current == 0)
        return;
    // The search takes the line's last word wherever the cursor stands. It must run before
    // currentItem() is read, as it replaces the items; with no match the old description stays.
    if (!findactions(words(action_edit->text()).last()).isEmpty())
        actionchanged(action_list->currentItem());
}

QList<QString> ActionEditor::findactions(QString arg)
{
    const QList<QString> found = find_actions(arg);
    // Gives cursor() a current item to describe. This doesn't emit itemClicked, so the line itself
    // isn't rewritten.
    if (!found.isEmpty())
        action_list->setCurrentRow(0);
    return found;
}

// Matches the text anywhere in a name, ignoring case. An empty search matches every name, so a
// line ending in a space lists the whole catalogue.
QList<QString> ActionEditor::find_actions(QString search)
{
    action_list->clear();
    QList<QString> found;
    for (const QVector<QString> &row : qAsConst(actionrows))
        if (row.at(1).contains(search, Qt::CaseInsensitive))
            found << row.at(1);
    action_list->addItems(found);
    return found;
}
