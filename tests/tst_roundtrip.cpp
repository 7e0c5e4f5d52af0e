// Save and Open keep what the canvas shows: every palette type edited through
// every control its panel offers, and a group, come back from the file
// looking and behaving as they did.
#include "editorfixture.h"
#include "itemfields.h"
#include "palettecommands.h"
#include "scripteddialogs.h"
#include "testpictures.h"
#include "testfiles.h"
#include "viewmouse.h"

#include "canvas/resizehandle.h"
#include "properties/actioneditor.h"
#include "properties/editrecords.h"
#include "properties/panellayouts.h"
#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionGraphicsItem>
#include <QTabWidget>

using Map = QMap<QString, QString>;

namespace {

// How an item looks on the canvas: its place, and its painting unselected and
// selected in every preview state; its typed values say why a painting differs.
struct Look
{
    QString geometry;
    QVector<QImage> paintings;
    QStringList fields;
};

QString exact(double v)
{
    return QString::number(v, 'g', 17);
}

Look look(BasicShapesItem *item)
{
    Look l;
    l.geometry = QStringList{"x=" + exact(item->x()), "y=" + exact(item->y()), "rect x=" + exact(item->rect.x()),
                             "rect y=" + exact(item->rect.y()), "width=" + exact(item->rect.width()),
                             "height=" + exact(item->rect.height()), "z=" + exact(item->zValue()),
                             item->isVisible() ? "shown" : "hidden"}
                     .join(", ");
    l.fields = itemFields(*item);
    // Painted outside the scene, so that selecting it reports nothing.
    QGraphicsScene *scene = item->scene();
    if (scene)
        scene->removeItem(item);
    const auto flags = item->flags();
    const int state = item->previewstate;
    const bool visible = item->isVisible();
    item->setVisible(true);
    item->setFlags(flags | QGraphicsItem::ItemIsSelectable);
    const QRect bounds = item->boundingRect().toAlignedRect();
    for (bool selected : {false, true}) {
        item->setSelected(selected);
        l.paintings << previewPictures(item);
    }
    item->setSelected(false);
    item->previewstate = state;
    item->updatelook();
    item->setFlags(flags);
    item->setVisible(visible);
    if (scene)
        scene->addItem(item);
    return l;
}

void compareLooks(const Look &a, const Look &b, const QString &what)
{
    QVERIFY2(a.geometry == b.geometry, qPrintable(what + ": " + a.geometry + " became " + b.geometry));
    QStringList changed;
    for (int i = 0; i < a.fields.size(); ++i)
        if (a.fields.at(i) != b.fields.value(i) && !a.fields.at(i).startsWith("previewstate="))
            changed << a.fields.at(i) + " became " + b.fields.value(i);
    for (int i = 0; i < a.paintings.size(); ++i)
        QVERIFY2(a.paintings.at(i) == b.paintings.at(i),
                 qPrintable(QString("%1: painted %2 in preview %3 (%4)")
                                .arg(what, i < 5 ? "unselected" : "selected")
                                .arg(i % 5)
                                .arg(changed.join(", "))));
}

// A control is within the user's reach when every box around it is shown
// and enabled, its tabs can be opened, and no box cuts it off. Opens the
// tabs on the way, as the user would.
bool reach(QWidget *control, QWidget *panel)
{
    if (!panel->isEnabled() || !control->isEnabledTo(panel))
        return false;
    for (QWidget *w = control; w && w != panel; w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        auto *stack = qobject_cast<QStackedWidget *>(parent);
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs) {
            const int page = tabs->indexOf(w);
            if (page < 0 || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                return false;
            tabs->setCurrentIndex(page);
            continue;
        }
        if (w->isHidden())
            return false;
        if (parent && !QRect(QPoint(0, 0), parent->size()).intersects(w->geometry()))
            return false;
    }
    return true;
}

// What a user types into a line edit: a fraction into a number field, a
// word into the others.
QString typedText(const QString &name, const QString &current)
{
    static const QMap<QString, double> added = {
        {"item_xpos", 10.4}, {"item_ypos", 6.6}, {"item_width", 12.7}, {"item_height", 8.3}};
    static const QMap<QString, QString> numbers = {{"item_border_radius", "9.7"}, {"item_border_width", "2.6"},
                                                   {"cuemarker_size", "7.5"}, {"cuemarker_line", "2.5"}};
    if (added.contains(name))
        return QString::number(current.toDouble() + added.value(name));
    return numbers.value(name, "trip " + name);
}

class Editor
{
public:
    Editor(MainWindow &w, ScriptedDialogs &d, const QString &folder) : w(w), d(d), folder(folder)
    {
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(QColor(30, 140, 220));
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 10; ++y)
                picture.setPixelColor(x, y, QColor(250, 200, 0, 180));
        picturePath = folder + "/picture.png";
        picture.save(picturePath);
    }

    // Edits every control of the panel the user can reach: values first,
    // then check boxes and choices, then what those made reachable. The
    // variant picks the choice each group of radio buttons ends on, and
    // whether check boxes end toggled or back as they were.
    void editAll(int variant)
    {
        edited.clear();
        QList<QWidget *> controls;
        for (QWidget *c : w.ui->groupBox->findChildren<QWidget *>()) {
            const QString name = c->objectName();
            if (name.isEmpty() || name.startsWith("qt_"))
                continue;
            if (qobject_cast<QPushButton *>(c) || qobject_cast<QCheckBox *>(c) || qobject_cast<QRadioButton *>(c)
                || qobject_cast<QSpinBox *>(c) || qobject_cast<QComboBox *>(c))
                controls << c;
            else if (auto *line = qobject_cast<QLineEdit *>(c); line && !line->isReadOnly())
                controls << c;
        }
        const auto isToggle = [](QWidget *c) { return qobject_cast<QCheckBox *>(c) || qobject_cast<QRadioButton *>(c); };
        for (bool toggles : {false, true, false}) {
            for (QWidget *c : controls) {
                if (isToggle(c) != toggles || edited.contains(c->objectName()))
                    continue;
                if (qobject_cast<QRadioButton *>(c)) {
                    // The whole group, its chosen button last.
                    QList<QWidget *> group;
                    for (QWidget *other : controls)
                        if (qobject_cast<QRadioButton *>(other) && other->parentWidget() == c->parentWidget())
                            group << other;
                    group.move(variant % group.size(), group.size() - 1);
                    for (QWidget *radio : group) {
                        edited << radio->objectName();
                        if (reach(radio, w.ui->groupBox))
                            edit(radio);
                    }
                    continue;
                }
                if (!reach(c, w.ui->groupBox))
                    continue;
                edit(c);
                if (qobject_cast<QCheckBox *>(c) && variant % 2 == 1 && reach(c, w.ui->groupBox))
                    edit(c);
                edited << c->objectName();
            }
        }
    }

    QStringList edited;

private:
    void edit(QWidget *c)
    {
        const QString name = c->objectName();
        if (auto *line = qobject_cast<QLineEdit *>(c)) {
            line->setText(typedText(name, line->text()));
            emit line->editingFinished();
        } else if (auto *spin = qobject_cast<QSpinBox *>(c)) {
            spin->setValue(spin->value() + 3 <= spin->maximum() ? spin->value() + 3 : spin->value() - 3);
            emit spin->editingFinished();
        } else if (auto *combo = qobject_cast<QComboBox *>(c)) {
            combo->setCurrentIndex((combo->currentIndex() + 2) % qMax(1, combo->count()));
        } else if (auto *button = qobject_cast<QAbstractButton *>(c)) {
            script(name);
            button->click();
        }
    }

    // The answer each push button's dialog gets.
    void script(const QString &button)
    {
        // An answer a button leaves unused never reaches the next dialog.
        d.colors.clear();
        d.fonts.clear();
        d.files.clear();
        d.execs.clear();
        if (button.contains("color")) {
            ++colours;
            d.colors << QColor::fromHsv((colours * 47) % 360, 200, 230, 120 + (colours * 13) % 130);
        } else if (button.contains("font")) {
            d.fonts << QFont("DejaVu Serif", 17, 75);
        } else if (button.startsWith("open_editor")) {
            d.execs << [](QDialog *dialog) {
                if (auto *editor = qobject_cast<ActionEditor *>(dialog))
                    editor->setaction("deck 1 play");
                return int(QDialog::Accepted);
            };
        } else if (button == "saveprofile" || button == "loadprofile") {
            d.files << folder + "/own.clr";
        } else {
            d.files << picturePath;
        }
    }

    MainWindow &w;
    ScriptedDialogs &d;
    QString folder;
    QString picturePath;
    int colours = 0;
};

// Selects the element and types into a geometry field, as the user does.
void typeGeometry(MainWindow &w, int element, QLineEdit *field, const QString &text)
{
    select(w, {element});
    field->setText(text);
    emit field->editingFinished();
}

// Saves the window's project as `path` and opens it in the fresh window.
void saveAndOpen(MainWindow &w, ScriptedDialogs &d, MainWindow &fresh, const QString &path)
{
    d.files.clear();
    d.files << path;
    QVERIFY(w.on_actionSave_As_triggered());
    d.files << path;
    fresh.on_actionOpen_triggered();
    QCOMPARE(fresh.projectfile, path);
}

// Every element's look, its selectability and its map, side by side.
void compareWindows(MainWindow &a, MainWindow &b, const QString &when)
{
    QCOMPARE(b.properties, a.properties);
    for (int i = 1; i < a.items.size(); ++i) {
        const QString what = QString("%1 of %2 %3").arg(i).arg(a.properties.at(i).value("type"), when);
        QVERIFY2(a.items.at(i)->flags() == b.items.at(i)->flags(), qPrintable(what + ": flags"));
        compareLooks(look(a.items.at(i)), look(b.items.at(i)), what);
        if (QTest::currentTestFailed())
            return;
    }
}

// Opens the tabs that hold `field`, as the user clicks them; false when one
// of them is disabled, so the user cannot reach the field.
bool reveal(QWidget *field)
{
    for (QWidget *page = field; page; page = page->parentWidget()) {
        auto *pages = qobject_cast<QStackedWidget *>(page->parentWidget());
        auto *tabs = pages ? qobject_cast<QTabWidget *>(pages->parentWidget()) : nullptr;
        if (!tabs)
            continue;
        const int index = tabs->indexOf(page);
        if (index < 0 || !tabs->isTabEnabled(index))
            return false;
        tabs->setCurrentIndex(index);
    }
    return true;
}

// Shows the window and presses the palette button of `type` in it.
bool shownWith(MainWindow &w, registry::Type type)
{
    w.show();
    return QTest::qWaitForWindowExposed(&w) && pressPalette(w, type);
}

// The deck-1 element of a new project and, when it has one, its deck-2 child.
QList<int> pair(MainWindow &w)
{
    const int child = w.get_child(1);
    return child > 0 ? QList<int>{1, child} : QList<int>{1};
}

} // namespace

class TstRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { seedSkinSize(); }

    void everyEditSurvivesSaveAndOpen_data()
    {
        QTest::addColumn<registry::Type>("type");
        QTest::addColumn<int>("variant");
        for (const registry::Type type : paletteTypes())
            for (int variant : {0, 1, 2})
                QTest::addRow("%s, variant %d", paletteName(type).constData(), variant) << type << variant;
    }
    void everyEditSurvivesSaveAndOpen()
    {
        QFETCH(registry::Type, type);
        QFETCH(int, variant);
        QTemporaryDir folder;
        ScriptedDialogs d;
        MainWindow w;
        QVERIFY(shownWith(w, type));
        // The deck-1 element's panel, then the deck-2 child's, which keeps
        // its own colours.
        Editor editor(w, d, folder.path());
        for (int i : pair(w)) {
            select(w, {i});
            editor.editAll(variant);
            QVERIFY(!editor.edited.isEmpty());
        }
        w.unselectall();

        QList<Look> before;
        for (int i : pair(w))
            before << look(w.items.at(i));
        const QList<Map> maps = w.properties;

        MainWindow fresh;
        saveAndOpen(w, d, fresh, folder.path() + "/trip.lfp");
        QCOMPARE(fresh.properties.size(), maps.size());
        const QList<int> indices = pair(w);
        for (int n = 0; n < indices.size(); ++n) {
            const int i = indices.at(n);
            const QString what = QString("%1 of %2").arg(i).arg(maps.at(i).value("type"));
            compareLooks(before.at(n), look(fresh.items.at(i)), what);
            if (QTest::currentTestFailed())
                return;
        }
        // Saved again after Open, the file is the same to the byte.
        d.files << folder.path() + "/again.lfp";
        QVERIFY(fresh.on_actionSave_As_triggered());
        QCOMPARE(readAll(folder.path() + "/again.lfp"), readAll(folder.path() + "/trip.lfp"));
    }

    // Every field and spin box the panel of a type shows with a key (on any
    // tab the user can open) writes that key when the user types into it,
    // and shows the same value again after Save and Open: a field bound to a
    // key it does not write would show one thing and save another.
    void everyShownFieldWritesItsKey_data()
    {
        paletteRows();
    }
    void everyShownFieldWritesItsKey()
    {
        QFETCH(registry::Type, type);
        QTemporaryDir folder;
        ScriptedDialogs d;
        MainWindow w;
        QVERIFY(shownWith(w, type));
        const registry::Record &r = registry::record(type);
        QVERIFY(r.hasLayout);
        select(w, {1});

        QMap<QString, QString> shown; // field -> key
        for (const QString &name : panel::boundFields(r.layout)) {
            QWidget *field = edit::control(w, name);
            if (!field || !reveal(field) || !field->isVisible() || !field->isEnabled())
                continue;
            const edit::Record *record = edit::recordOf(name);
            QVERIFY2(record, qPrintable(name));
            const edit::TypeRow *row = edit::rowFor(record->rows, r.name);
            QVERIFY2(row && !row->key.isEmpty(), qPrintable(name));
            QString typed;
            if (auto *spin = qobject_cast<QSpinBox *>(field)) {
                QTest::keyClick(spin, spin->value() < spin->maximum() ? Qt::Key_Up : Qt::Key_Down);
                typed = QString::number(spin->value());
            } else if (auto *line = qobject_cast<QLineEdit *>(field)) {
                const QString before = line->text();
                typed = record->read == edit::Read::Typed ? (before == "7" ? "8" : "7") : "typed " + name;
                line->setFocus();
                line->selectAll();
                QTest::keyClicks(line, typed);
                QTest::keyClick(line, Qt::Key_Return);
            } else {
                QFAIL(qPrintable(name + " is neither a spin box nor a line edit"));
            }
            QVERIFY2(w.properties.at(1).value(row->key) == typed,
                     qPrintable(QString("%1 wrote \"%2\" into \"%3\", not \"%4\"")
                                    .arg(name, w.properties.at(1).value(row->key), row->key, typed)));
            shown.insert(name, row->key);
        }
        QVERIFY(!shown.isEmpty());
        w.unselectall();

        MainWindow fresh;
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        saveAndOpen(w, d, fresh, folder.path() + "/fields.lfp");
        select(fresh, {1});
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            const QString saved = w.properties.at(1).value(it.value());
            QCOMPARE(fresh.properties.at(1).value(it.value()), saved);
            QWidget *field = edit::control(fresh, it.key());
            const QString showing = qobject_cast<QSpinBox *>(field) ? QString::number(qobject_cast<QSpinBox *>(field)->value())
                                                                   : qobject_cast<QLineEdit *>(field)->text();
            QVERIFY2(showing == saved, qPrintable(QString("%1 shows \"%2\" after Open, saved \"%3\"")
                                                      .arg(it.key(), showing, saved)));
        }
    }

    // Arranging and cloning place elements at computed, possibly fractional,
    // positions; the canvas still shows what Open rebuilds.
    void arrangedAndClonedSurviveSaveAndOpen()
    {
        QTemporaryDir folder;
        ScriptedDialogs d;
        MainWindow w;
        w.onnewbuttonaction_triggered();
        w.onnewsquareaction_triggered();
        typeGeometry(w, 1, w.ui->item_height, "41");
        typeGeometry(w, 3, w.ui->item_ypos, "100.5");
        typeGeometry(w, 3, w.ui->item_xpos, "60.5");
        w.on_action_cloneitem_triggered();
        select(w, {1, 3});
        w.on_action_aligncenterhorizontal_triggered();
        w.on_action_aligncentervert_triggered();
        w.unselectall();

        MainWindow fresh;
        saveAndOpen(w, d, fresh, folder.path() + "/arranged.lfp");
        compareWindows(w, fresh, "after Open");
    }

    // Dragged or resized with the mouse in a zoomed view, where the mouse
    // moves by fractions of a pixel, an element and its deck-2 child look
    // the same after Open.
    void mouseEditsInAZoomedViewSurviveSaveAndOpen_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("handle"); // -1: the element itself
        for (double zoom : {1.5, 0.8})
            for (int handle : {-1, 7})
                QTest::addRow("zoom %g, %s", zoom, handle < 0 ? "moved" : "resized") << zoom << handle;
    }
    void mouseEditsInAZoomedViewSurviveSaveAndOpen()
    {
        QFETCH(double, zoom);
        QFETCH(int, handle);
        QTemporaryDir folder;
        ScriptedDialogs d;
        MainWindow w;
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.gridsnap = false;
        w.onnewbuttonaction_triggered();
        typeGeometry(w, 1, w.ui->item_xpos, "100");
        typeGeometry(w, 1, w.ui->item_ypos, "100");
        BasicShapesItem *item = w.items.at(1);
        QPointF grab = item->pos() + QPointF(10, 10);
        for (const ResizeHandle *h : qAsConst(item->handles))
            if (h->code == handle)
                grab = item->mapToScene(h->rect.center());

        QGraphicsView *view = w.ui->graphicsView;
        view->setTransform(QTransform::fromScale(zoom, zoom));
        view->centerOn(item);
        const QPoint from = view->mapFromScene(grab);
        QVERIFY(view->viewport()->rect().contains(from + QPoint(35, 25)));
        viewDrag(*view, from, from + QPoint(35, 25), 5);
        QVERIFY(item->pos() != QPointF(100, 100) || item->rect.size() != QSizeF(70, 35));
        w.unselectall();

        MainWindow fresh;
        saveAndOpen(w, d, fresh, folder.path() + "/zoomed.lfp");
        compareWindows(w, fresh, "after Open");
    }

    // A group made in the editor comes back from the file as a group: it
    // looks, selects, moves and resizes its members as before, dissolves as
    // before, and saving it again writes the same bytes.
    void groupSurvivesSaveAndOpen()
    {
        QTemporaryDir folder;
        ScriptedDialogs d;
        MainWindow w;
        w.onnewknobaction_triggered();
        w.onnewbuttonaction_triggered();
        w.onnewsquareaction_triggered();
        const QList<int> members = {1, 3, 5};
        const QStringList places = {"100", "300", "180.4"};
        for (int n = 0; n < members.size(); ++n)
            typeGeometry(w, members.at(n), w.ui->item_xpos, places.at(n));
        typeGeometry(w, 5, w.ui->item_ypos, "200");
        // A member in a placement group: its deck-2 child follows its group.
        select(w, {3});
        w.ui->group_combo->setCurrentIndex(2);
        select(w, members);
        w.on_actionGroupItems_triggered();
        const int g = w.properties.size() - 1;
        QCOMPARE(w.properties.at(g).value("type"), QString("complex"));
        QCOMPARE(w.get_complex_items(g), members);
        typeGeometry(w, g, w.ui->item_xpos, "130");

        MainWindow fresh;
        saveAndOpen(w, d, fresh, folder.path() + "/group.lfp");
        d.files << folder.path() + "/again.lfp";
        QVERIFY(fresh.on_actionSave_As_triggered());
        QCOMPARE(readAll(folder.path() + "/again.lfp"), readAll(folder.path() + "/group.lfp"));

        QCOMPARE(fresh.complexlist, w.complexlist);
        QVERIFY(fresh.items.at(g)->grouped);
        QVERIFY(!fresh.finditem(QString::number(g)));
        w.unselectall();
        compareWindows(w, fresh, "after Open");

        for (MainWindow *window : {&w, &fresh}) {
            typeGeometry(*window, g, window->ui->item_xpos, "90.6");
            typeGeometry(*window, g, window->ui->item_width, "455.3");
            typeGeometry(*window, g, window->ui->item_height, "300");
            window->unselectall();
        }
        compareWindows(w, fresh, "after moving and resizing the group");
        // Its members and their deck-2 children are shown as their maps
        // record them, so Open shows the resized group as it was.
        MainWindow resized;
        saveAndOpen(w, d, resized, folder.path() + "/resized.lfp");
        compareWindows(w, resized, "after Open of the resized group");

        for (MainWindow *window : {&w, &fresh}) {
            select(*window, {g});
            window->on_actionGroupItems_triggered();
            window->unselectall();
        }
        for (int m : members)
            QVERIFY(fresh.items.at(m)->flags() & QGraphicsItem::ItemIsSelectable);
        compareWindows(w, fresh, "after dissolving the group");
    }
};

LUMAFORM_TEST_MAIN(TstRoundTrip)
#include "tst_roundtrip.moc"
