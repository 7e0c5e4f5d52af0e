// The editor's messages fit the screen as a user meets them: the export's
// closing message for a skin whose pictures could not be read, its refusal
// and the repairs of a project or custom element file, naming elements by
// long and odd names, shown under a window manager on a small screen. The
// box, frame included, stands within the screen's available area with its
// OK button, its details shown or not, every line of its text within it,
// and the OK button closes it.
//
// CTest runs this on an X server of its own, with a window manager
// (tests/CMakeLists.txt); the environment names the theme that must be in
// use (desktoptheme.h).
#include "testenv.h"
#include "desktoptheme.h"
#include "editorfixture.h"
#include "heldkeys.h"
#include "scripteddialogs.h"
#include "windowmanager.h"

#include "app/dialogs.h"
#include "app/formfit.h"
#include "app/mainwindow.h"
#include "elements/elementsides.h"
#include "elements/registry.h"
#include "elements/skinsize.h"
#include "files/customelementfile.h"
#include "palettecommands.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <functional>

namespace {

using windowmanager::onScreen;
using windowmanager::text;
using Map = QMap<QString, QString>;

// A message box as it stood on the screen.
struct Seen
{
    QString text;
    QString shown;       // what its label shows
    QRect room;          // the screen's available area
    QRect frame, ok;     // the box with its frame, and its OK button
    bool hasDetails = false;
    QRect detailedFrame, detailedOk; // the same with the details shown
    bool closedByOk = false;
    QString unread; // empty when its label shows every line of its text whole, else why not
    QString turned; // empty when each paragraph of its label and details reads left to right, else which not
};

// Why a paragraph laid out in `layout` does not read left to right; empty
// when it does: its beginning stands at the left of its first line, and its
// end at the right of its last line. A paragraph laid out right to left
// shows its full stop at the left; one whose words a direction override
// turns shows its end where the override began.
QString turnedParagraph(const QTextLayout &layout, const QString &text)
{
    if (layout.lineCount() == 0)
        return QString();
    auto span = [](const QTextLine &line) {
        qreal least = line.cursorToX(line.textStart()), most = least;
        for (int p = line.textStart(); p <= line.textStart() + line.textLength(); ++p) {
            least = qMin(least, line.cursorToX(p));
            most = qMax(most, line.cursorToX(p));
        }
        return std::make_pair(least, most);
    };
    const QTextLine first = layout.lineAt(0), last = layout.lineAt(layout.lineCount() - 1);
    const qreal begins = first.cursorToX(0), ends = last.cursorToX(text.size());
    const auto firstSpan = span(first), lastSpan = span(last);
    if (begins <= firstSpan.first + 0.5 && ends >= lastSpan.second - 0.5)
        return QString();
    return QStringLiteral("\"%1\" begins at x %2 of %3 to %4 and ends at x %5 of %6 to %7")
        .arg(text)
        .arg(begins)
        .arg(firstSpan.first)
        .arg(firstSpan.second)
        .arg(ends)
        .arg(lastSpan.first)
        .arg(lastSpan.second);
}

// The same for each paragraph of `document`, as it is laid out.
QString turnedParagraphs(QTextDocument &document)
{
    document.documentLayout()->documentSize();
    QStringList turned;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.layout())
            turned << turnedParagraph(*block.layout(), block.text());
    }
    turned.removeAll(QString());
    return turned.join(QStringLiteral("; "));
}

// The same for the label and the details of `box`, as they lay their text
// out: through the document of a label that lets its text be selected, and
// else as a label lays out plain text, each line in the direction of the
// whole text.
QString turnedParagraphs(QMessageBox &box)
{
    QStringList turned;
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        if (auto *document = label->findChild<QTextDocument *>()) {
            turned << turnedParagraphs(*document);
        } else {
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            option.setTextDirection(label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
            for (const QString &line : label->text().split('\n')) {
                QTextLayout layout(line, label->font());
                layout.setTextOption(option);
                layout.beginLayout();
                for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine())
                    l.setLineWidth(label->contentsRect().width());
                layout.endLayout();
                turned << turnedParagraph(layout, line);
            }
        }
    }
    if (auto *details = box.findChild<QTextEdit *>())
        turned << turnedParagraphs(*details->document());
    turned.removeAll(QString());
    return turned.join(QStringLiteral("; "));
}

// Whether the label of `box` shows every line of its text within its
// width and its height: a word wider than the label runs past the box's
// edge, and the words after it on that line are cut off.
QString unread(const QMessageBox &box)
{
    const auto *label = box.findChild<const QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return QStringLiteral("no label");
    const QRect room = label->contentsRect();
    const QRect needs =
        label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 0), Qt::TextWordWrap, label->text());
    if (needs.width() <= room.width() && needs.height() <= room.height() && box.rect().contains(label->geometry()))
        return QString();
    return QStringLiteral("its text needs %1 x %2 in a label of %3 x %4 at %5 in a box of %6 x %7")
        .arg(needs.width())
        .arg(needs.height())
        .arg(room.width())
        .arg(room.height())
        .arg(text(label->geometry()))
        .arg(box.width())
        .arg(box.height());
}

// Shows each message box the editor builds, as the real backend would run
// it, but without its event loop: it is measured as the window manager
// placed it, its details opened where it has them, and closed with its OK
// button. The export dialog is filled in and accepted.
class ShownBoxes : public dialogs::Backend
{
public:
    QList<Seen> seen;
    QString skinName; // given in the export dialog
    QString opened;   // chosen in the file dialog

    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return opened;
    }

    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, const QString &details) override
    {
        const std::unique_ptr<QMessageBox> box =
            dialogs::messageBox(icon, parent, title, text, buttons, defaultButton, details);
        Seen s;
        s.text = text;
        s.shown = ScriptedDialogs::shownText(*box);
        box->show();
        measure(*box, &s.room, &s.frame, &s.ok);
        s.unread = unread(*box);
        QAbstractButton *more = nullptr;
        for (QAbstractButton *b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::ActionRole)
                more = b;
        s.hasDetails = more != nullptr;
        if (more) {
            const int before = box->height();
            QTest::mouseClick(more, Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return box->height() != before; }, 5000);
            measure(*box, &s.room, &s.detailedFrame, &s.detailedOk, " with its details shown");
        }
        s.turned = turnedParagraphs(*box);
        if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
            s.closedByOk = QTest::qWaitFor([&] { return !box->isVisible(); }, 5000);
        }
        seen << s;
        return QMessageBox::Ok;
    }

    int exec(QDialog *dialog) override
    {
        auto *name = dialog->findChild<QLineEdit *>("skinname");
        auto *ok = dialog->findChild<QPushButton *>("pushButton");
        if (!name || !ok)
            return QDialog::Rejected;
        name->setText(skinName);
        ok->click();
        return dialog->result();
    }

private:
    // Where the box and its OK button stand once the window manager has
    // framed it, at its final size: a busy machine may take seconds. A box
    // it never frames fails the test, and is measured as nowhere.
    static void measure(QMessageBox &box, QRect *room, QRect *frame, QRect *ok, const char *shown = "")
    {
        *room = box.screen()->availableGeometry();
        QString why;
        if (!windowmanager::waitFramed(box, frame, &why)) {
            QTest::qFail(qPrintable(QStringLiteral("a message box%1: %2").arg(shown, why)), __FILE__, __LINE__);
            *frame = *ok = QRect();
            return;
        }
        QAbstractButton *button = box.button(QMessageBox::Ok);
        *ok = button ? onScreen(button) : QRect();
    }
};

// Runs `command` in an editor shown on the screen, its messages shown by
// `boxes`.
void runShown(ShownBoxes &boxes, const std::function<void(MainWindow &)> &command)
{
    MainWindow w;
    formfit::showOnScreen(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w, windowmanager::patience));
    dialogs::setBackend(&boxes);
    command(w);
    dialogs::setBackend(nullptr);
}

} // namespace

class TstMessageFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        seedSkinSize();
        desktoptheme::verifyInUse();
        // The window manager is up once it frames a window.
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        QRect frame;
        QString why;
        QVERIFY2(windowmanager::waitFramed(probe, &frame, &why), qPrintable(why));
    }

    // A refusal of the export names the element as typed, markup and all,
    // and stands whole on the screen with its OK button, however long the
    // name: a long one is quoted by its beginning.
    void refusalShowsTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("named"); // as the message names it
        QTest::newRow("markup") << "<b>Knob</b> <!-- A" << "<b>Knob</b> <!-- A";
        const QString words = QString("Deck A <i>loop</i> ").repeated(110);
        QTest::newRow("2,100 characters in words") << words << words.left(120) + QChar(0x2026);
        const QString word = QString("DeckAloopW").repeated(200);
        QTest::newRow("2,000 characters without spaces") << word << word.left(120) + QChar(0x2026);
        QTest::newRow("a tab") << "Cells\tof the left deck's level meter" << "Cells of the left deck's level meter";
    }

    void refusalShowsTheNameAsTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, named);
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w, windowmanager::patience));
        const int knob = addElement(w, buttonMap(w, 1));
        w.properties[knob].insert("width", "40000");
        w.properties[knob].insert("itemname", name);

        ShownBoxes boxes;
        boxes.skinName = "Refused";
        dialogs::setBackend(&boxes);
        w.on_actionExport_triggered();
        dialogs::setBackend(nullptr);

        QCOMPARE(boxes.seen.size(), 1);
        const Seen &s = boxes.seen.first();
        QCOMPARE(s.text, "The skin was not created: " + named
                             + " is 40000 pixels wide, and skin.png holds no picture larger than 32767 pixels on a "
                               "side: make the element narrower.");
        QCOMPARE(s.shown, s.text);
        QVERIFY2(s.frame.contains(s.ok), qPrintable("OK at " + text(s.ok) + " in a box at " + text(s.frame)));
        QVERIFY2(s.unread.isEmpty(), qPrintable(s.unread));
        QVERIFY2(s.room.contains(s.frame), qPrintable(text(s.frame) + " on " + text(s.room)));
        QVERIFY2(!s.ok.isEmpty() && s.room.contains(s.ok), qPrintable("OK at " + text(s.ok) + " on " + text(s.room)));
        QVERIFY(s.closedByOk);
    }

    // Repairs of elements named as a user may name them, each holding every
    // number its panel holds beyond its range, told when the project opens
    // (four such elements) or when a custom element file adds them (an
    // element and its twin): each repair is a paragraph, every line stands
    // within the box, each name is quoted by the rule a refusal quotes it
    // by, and the box stands within the screen with its OK button, which
    // closes it. A text no box holds shows its beginning, the whole in the
    // details.
    void repairsOfLongAndOddNamesFit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("project"); // else a custom element file
        const QString words = QString("Deck A <i>loop</i> ").repeated(110);
        const QString word = QString("DeckAloopW").repeated(200);
        const QString tab = "Cells\tof the left deck's level meter";
        const QString markup = "<b>Knob</b> <!-- A";
        for (const bool project : {true, false}) {
            const char *door = project ? "project" : "custom element";
            QTest::addRow("%s, 2,000 characters in words", door) << words << project;
            QTest::addRow("%s, 2,000 characters without spaces", door) << word << project;
            QTest::addRow("%s, a tab", door) << tab << project;
            QTest::addRow("%s, markup", door) << markup << project;
        }
    }

    void repairsOfLongAndOddNamesFit()
    {
        QFETCH(QString, name);
        QFETCH(bool, project);
        using registry::Type;
        // The type whose panel holds the most numbers to a range.
        Type type = Type::Knob;
        for (const Type t : {Type::Button, Type::Fader, Type::Meter, Type::Jog, Type::Songpos})
            if (heldKeys(t).size() > heldKeys(type).size())
                type = t;
        const QVector<HeldKey> held = heldKeys(type);
        QVERIFY(!held.isEmpty());
        QTemporaryDir temporary;
        const QDir dir(temporary.filePath("Documents/Skin projects/Club night, second version"));
        QVERIFY(QDir().mkpath(dir.path()));
        auto element = [&](templates::Side side, const QString &deck) {
            Map map = registry::builtin(type, side);
            map.insert("type", registry::record(type).name);
            map.insert("deck", deck);
            map.insert("itemname", name);
            for (int k = 0; k < held.size(); ++k)
                map.insert(held.at(k).key, beyond(held.at(k).range, k));
            return map;
        };
        QString path;
        int elements = 0;
        if (project) {
            path = dir.filePath("Club night, as the other tool saved it.lfp");
            QByteArray bytes = "type=back\nwidth=1280\nheight=720\nitem=0\n";
            for (elements = 1; elements <= 4; ++elements) {
                const Map map = element(templates::Side::Left, "1");
                for (auto it = map.cbegin(); it != map.cend(); ++it)
                    bytes += (it.key() + "=" + it.value() + "\n").toUtf8();
                bytes += "item=" + QByteArray::number(elements) + "\n";
            }
            --elements;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes.replace("\n", "\r\n"));
        } else {
            path = dir.filePath("Deck A, the other tool's.lfu");
            const Map twin = element(templates::Side::Right, "2");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(customelementfile::write(element(templates::Side::Left, "1"), &twin));
            elements = 2;
        }
        ShownBoxes boxes;
        boxes.opened = path;
        runShown(boxes, [&](MainWindow &w) {
            if (project)
                w.loadproject();
            else
                w.loadelement();
        });

        QCOMPARE(boxes.seen.size(), 1);
        const Seen &s = boxes.seen.first();
        qInfo("%s", qPrintable(QStringLiteral("box %1, with details %2, on %3")
                                   .arg(text(s.frame), text(s.detailedFrame), text(s.room))));
        // A paragraph that says whose elements they are, then one a repair.
        const QStringList paragraphs = s.text.split("\n\n");
        QCOMPARE(paragraphs.size(), 1 + elements * held.size());
        const QString quoted = skinsize::quotedName(name);
        for (int p = 1; p < paragraphs.size(); ++p)
            QVERIFY2(paragraphs.at(p).startsWith(quoted + "'s ") && paragraphs.at(p).endsWith("."),
                     qPrintable(paragraphs.at(p)));
        // Shown whole, or its beginning where no box holds it.
        const QString more = QStringLiteral("\n\n%1 (the details give the whole message)").arg(QChar(0x2026));
        if (s.shown != s.text) {
            QVERIFY2(s.shown.endsWith(more) && s.text.startsWith(s.shown.chopped(more.size()) + "\n\n"),
                     qPrintable(s.shown));
            QVERIFY(s.hasDetails);
        }
        QVERIFY2(s.frame.contains(s.ok), qPrintable("OK at " + text(s.ok) + " in a box at " + text(s.frame)));
        QVERIFY2(s.unread.isEmpty(), qPrintable(s.unread));
        QVERIFY2(s.room.contains(s.frame), qPrintable(text(s.frame) + " on " + text(s.room)));
        QVERIFY2(!s.ok.isEmpty() && s.room.contains(s.ok), qPrintable("OK at " + text(s.ok) + " on " + text(s.room)));
        if (s.hasDetails) {
            QVERIFY2(s.room.contains(s.detailedFrame),
                     qPrintable("details shown: " + text(s.detailedFrame) + " on " + text(s.room)));
            QVERIFY2(s.room.contains(s.detailedOk),
                     qPrintable("details shown: OK at " + text(s.detailedOk) + " on " + text(s.room)));
        }
        QVERIFY(s.closedByOk);
    }

private:
    // What a file brings, in the writing and the characters a user's
    // files hold, told as a user meets it at each door: Open, the custom
    // element door (its element and twin each with two numbers beyond
    // their ranges, so that a message tells them) and the template door
    // (a knob's templates in the custom elements folder: the deck-1 one
    // with two such numbers, the deck-2 one unreadable). Every paragraph
    // of every box, its details too, reads left to right as its label lays
    // it out; no quote is cut from its letter or runs onto another line;
    // no message names an element by nothing; each box stands within the
    // screen.
    static void readingRows(const QString &door)
    {
        QTest::addColumn<QString>("name");   // the elements' name in the file
        QTest::addColumn<QString>("folder"); // the file's folder (the template door's: the custom elements folder)
        QTest::addColumn<QString>("file");   // the file's name, without its suffix
        QTest::addColumn<QString>("type");   // the elements' type in the file
        QTest::addColumn<bool>("blank");     // the name shows nothing
        const QString knob = "knob", club = "Club night", skins = "Skins";
        const QString hebrew = QString::fromUtf8("שלום evil knob");
        const QString arabic = QString::fromUtf8("مفتاح الصوت 2");
        const QString override = QString("a") + QChar(0x202E) + "cba";
        const QString isolates = QString::fromUtf8("שירים ") + QChar(0x2067) + "x" + QChar(0x2069);
        // A name's 120th and 121st units: a letter and its accent; a shin and its dot.
        const QString accent = QString::fromUtf8("e\xCC\x81");
        const QString accented = QString(119, 'a') + accent + "nd of a long name";
        const QString pointed = QString(118, 'b') + QString::fromUtf8(" \xD7\xA9\xD7\x81\xD7\x9C\xD7\x95\xD7\x9D");
        QTest::newRow("a name in Hebrew") << hebrew << skins << club << knob << false;
        QTest::newRow("a name in Arabic") << arabic << skins << club << knob << false;
        QTest::newRow("a file name holding an override")
            << "Gain" << skins + "/" + override << override << knob << false;
        QTest::newRow("a Hebrew folder holding isolates") << "Gain" << isolates << club << knob << false;
        QTest::newRow("a line break in the file's name")
            << "Gain" << QString("Skins\nold") << QString("Club\nnight") << knob << false;
        QTest::newRow("an accent just past the cut") << accented << skins << club << knob << false;
        QTest::newRow("a Hebrew point just past the cut") << pointed << skins << club << knob << false;
        // A long path's cuts fall inside a run of accented letters, between
        // a letter and its accent in one of the two.
        for (int shift = 0; shift < 2; ++shift)
            QTest::addRow("accented letters at a long path's cuts, shifted by %d", shift)
                << "Gain" << QString(shift, 'x') + accent.repeated(50) + "/" + accent.repeated(50) << club << knob
                << false;
        QTest::newRow("a name of spaces") << "   " << skins << club << knob << true;
        QTest::newRow("a name of direction marks")
            << QString(QChar(0x200E)) + QChar(0x200F) << skins << club << knob << true;
        QTest::newRow("a name of a zero-width space") << QString(QChar(0x200B)) << skins << club << knob << true;
        if (door == "custom element")
            QTest::newRow("an unknown type in Hebrew with an override")
                << "Gain" << skins << club << QString::fromUtf8("כפתור") + QChar(0x202E) + "knob" << false;
    }

    static void reads(const QString &door)
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, type);
        QFETCH(bool, blank);
        using registry::Type;
        // Two numbers of a knob beyond the ranges its panel holds them to.
        const QVector<HeldKey> held = heldKeys(Type::Knob).mid(0, 2);
        QCOMPARE(held.size(), 2);
        auto element = [&](templates::Side side, const QString &deck) {
            Map map = registry::builtin(Type::Knob, side);
            map.insert("type", type);
            map.insert("deck", deck);
            map.insert("itemname", name);
            for (int k = 0; k < held.size(); ++k)
                map.insert(held.at(k).key, beyond(held.at(k).range, 1));
            return map;
        };
        QTemporaryDir temporary;
        const QDir dir(temporary.filePath(folder));
        QVERIFY(QDir().mkpath(dir.path()));
        ShownBoxes boxes;
        if (door == "Open") {
            boxes.opened = dir.filePath(file + ".lfp");
            QByteArray bytes = "type=back\nwidth=1280\nheight=720\nitem=0\n";
            for (int k = 1; k <= 2; ++k) {
                const Map map = element(templates::Side::Left, "1");
                for (auto it = map.cbegin(); it != map.cend(); ++it)
                    bytes += (it.key() + "=" + it.value() + "\n").toUtf8();
                bytes += "item=" + QByteArray::number(k) + "\n";
            }
            QFile out(boxes.opened);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes.replace("\n", "\r\n"));
            out.close();
            runShown(boxes, [](MainWindow &w) { w.loadproject(); });
        } else if (door == "custom element") {
            boxes.opened = dir.filePath(file + ".lfu");
            const Map twin = element(templates::Side::Right, "2");
            QFile out(boxes.opened);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(customelementfile::write(element(templates::Side::Left, "1"), &twin));
            out.close();
            runShown(boxes, [](MainWindow &w) { w.loadelement(); });
        } else {
            const Map left = element(templates::Side::Left, "1");
            QByteArray bytes;
            for (auto it = left.cbegin(); it != left.cend(); ++it)
                bytes += (it.key() + "=" + it.value() + "\r\n").toUtf8();
            QFile out(dir.filePath(registry::fileName(Type::Knob, templates::Side::Left)));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            out.close();
            QVERIFY(dir.mkdir(registry::fileName(Type::Knob, templates::Side::Right)));
            runShown(boxes, [&](MainWindow &w) {
                w.elementspath = dir.path();
                QVERIFY(pressPalette(w, Type::Knob));
            });
        }

        QVERIFY(!boxes.seen.isEmpty());
        bool namedAnew = false, named = false;
        for (const Seen &s : qAsConst(boxes.seen)) {
            qInfo("%s", qPrintable(QStringLiteral("box %1 on %2: %3")
                                       .arg(text(s.frame), text(s.room), s.text.left(300))));
            QVERIFY2(s.turned.isEmpty(), qPrintable(s.turned));
            // Quotes stay on their lines, and turn nothing after them.
            for (const QString &line : s.shown.split('\n')) {
                QVERIFY2(line.count('"') % 2 == 0, qPrintable("a quote runs past its line: " + line));
                QVERIFY2(line.count(QChar(0x2068)) == line.count(QChar(0x2069)), qPrintable(line));
                for (const QChar c : line)
                    QVERIFY2(c.unicode() < 0x202A || c.unicode() > 0x202E,
                             qPrintable("a direction override in " + line));
                // No element is named by nothing.
                const int own = line.indexOf("'s ");
                QVERIFY2(own < 0 || !skinsize::showsNothing(line.left(own)), qPrintable(line));
            }
            // Nothing is cut from its letter: whatever a cut leaves, its
            // ellipsis follows a whole character and comes before one.
            for (int at = s.shown.indexOf(QChar(0x2026)); at >= 0; at = s.shown.indexOf(QChar(0x2026), at + 1)) {
                if (at + 1 < s.shown.size()) {
                    const QChar::Category after = s.shown.at(at + 1).category();
                    QVERIFY2(after != QChar::Mark_NonSpacing && after != QChar::Mark_SpacingCombining,
                             qPrintable(s.shown.mid(qMax(0, at - 20), 40)));
                }
                for (const QString &whole : {name, QDir::toNativeSeparators(dir.path())}) {
                    for (int k = qMin(int(whole.size()), at); k > 0; --k) {
                        if (s.shown.midRef(at - k, k) == whole.leftRef(k)) {
                            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
                            characters.setPosition(k);
                            QVERIFY2(characters.isAtBoundary(),
                                     qPrintable(QStringLiteral("cut after %1 characters of %2").arg(k).arg(whole)));
                            break;
                        }
                    }
                }
            }
            namedAnew = namedAnew || s.text.contains("(only spaces or invisible characters)");
            named = named || s.text.contains(skinsize::quotedName(name) + "'s ");
            QVERIFY2(s.room.contains(s.frame), qPrintable(text(s.frame) + " on " + text(s.room)));
            QVERIFY2(!s.ok.isEmpty() && s.room.contains(s.ok),
                     qPrintable("OK at " + text(s.ok) + " on " + text(s.room)));
            QVERIFY(s.closedByOk);
        }
        // A name that shows nothing gives way to a new element's, told; any
        // other is named as the rule quotes it, in a paragraph of its own.
        if (type == "knob") {
            QCOMPARE(namedAnew, blank);
            QCOMPARE(named, !blank && door != "template");
        }
    }

private slots:
    void openReadsLeftToRight_data() { readingRows("Open"); }
    void openReadsLeftToRight() { reads("Open"); }
    void customElementDoorReadsLeftToRight_data() { readingRows("custom element"); }
    void customElementDoorReadsLeftToRight() { reads("custom element"); }
    void templateDoorReadsLeftToRight_data() { readingRows("template"); }
    void templateDoorReadsLeftToRight() { reads("template"); }

    void unusablePicturesMessageFits_data()
    {
        QTest::addColumn<int>("buttons"); // icon buttons whose icon folder moved
        QTest::addColumn<int>("images");  // image elements whose picture is gone
        QTest::addColumn<int>("depth");   // folders of 200 characters above each picture
        QTest::addColumn<QString>("folder"); // the folder of the missing pictures
        QTest::addColumn<QString>("name");   // the image elements' name; empty: the one the editor gives
        const QString gone = "Backgrounds, gone";
        QTest::newRow("20 icon buttons, icon folder moved") << 20 << 0 << 0 << gone << "";
        QTest::newRow("300 missing pictures") << 20 << 280 << 0 << gone << "";
        QTest::newRow("6 missing pictures with names of 3,000 characters") << 0 << 6 << 15 << gone << "";
        QTest::newRow("6 missing pictures with names of 3,000 characters, elements named at length")
            << 0 << 6 << 15 << gone << QString("Background picture of the left deck ").repeated(10);
        const QString turning = QString::fromUtf8("רקעים ") + QChar(0x202E) + "enog\n" + QChar(0x2067) + "x";
        QTest::newRow("6 missing pictures in a Hebrew folder holding an override, a line break and an isolate")
            << 0 << 6 << 0 << turning << QString::fromUtf8("תמונת רקע");
    }

    void unusablePicturesMessageFits()
    {
        QFETCH(int, buttons);
        QFETCH(int, images);
        QFETCH(int, depth);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QTemporaryDir temporary;
        // Where a user keeps a skin's pictures.
        const QDir dir(temporary.filePath("Pictures/Skins/Club night, second version"));
        const QString icons = dir.filePath("Icons for the deck buttons");
        QVERIFY(QDir().mkpath(icons));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::cyan);
        MainWindow w;
        formfit::showOnScreen(w);
        QVERIFY(QTest::qWaitForWindowExposed(&w, windowmanager::patience));
        for (int k = 0; k < buttons; ++k) {
            const QString icon = icons + QStringLiteral("/icon %1.png").arg(k);
            QVERIFY(picture.save(icon));
            QMap<QString, QString> map = buttonMap(w, 1);
            map.insert("hasicon", "1");
            map.insert("iconfile", icon);
            map.insert("posx", QString::number(k % 10 * 80));
            addElement(w, map);
        }
        for (int level = 0; level < depth; ++level)
            folder += "/" + QString(200, QChar('a' + level));
        for (int k = 0; k < images; ++k) {
            const QString gone = dir.filePath(folder + QStringLiteral("/picture %1.png").arg(k));
            QMap<QString, QString> map = {{"type", "image"}, {"width", "32"}, {"height", "32"}, {"texttext", gone}};
            if (!name.isEmpty())
                map.insert("itemname", name + QString::number(k));
            w.scene->addItem(w.items.at(w.add_image(false, map, 1, 0)));
        }
        // The icon folder moved after the icons were placed.
        QVERIFY(QDir().rename(icons, dir.filePath("Icons for the deck buttons, old")));

        ShownBoxes boxes;
        boxes.skinName = QTest::currentDataTag();
        dialogs::setBackend(&boxes);
        w.on_actionExport_triggered();
        dialogs::setBackend(nullptr);

        QCOMPARE(boxes.seen.size(), 1);
        const Seen &s = boxes.seen.first();
        qInfo("%s", qPrintable(QStringLiteral("box %1, with details %2, on %3")
                                   .arg(text(s.frame), text(s.detailedFrame), text(s.room))));
        QVERIFY2(s.text.startsWith("Skin is created, but without these pictures"), qPrintable(s.text));
        QVERIFY2(s.turned.isEmpty(), qPrintable(s.turned));
        QVERIFY2(s.unread.isEmpty(), qPrintable(s.unread));
        QVERIFY2(s.room.contains(s.frame), qPrintable(text(s.frame) + " on " + text(s.room)));
        QVERIFY2(!s.ok.isEmpty() && s.room.contains(s.ok), qPrintable("OK at " + text(s.ok) + " on " + text(s.room)));
        QVERIFY(s.hasDetails);
        QVERIFY2(s.room.contains(s.detailedFrame),
                 qPrintable("details shown: " + text(s.detailedFrame) + " on " + text(s.room)));
        QVERIFY2(s.room.contains(s.detailedOk),
                 qPrintable("details shown: OK at " + text(s.detailedOk) + " on " + text(s.room)));
        QVERIFY(s.closedByOk);
    }

    // A project that needs six repairs of every kind, kept where a user
    // keeps projects: one message tells them all, whole, within the screen.
    void sixRepairsOfAProjectFit()
    {
        QTemporaryDir temporary;
        const QDir dir(temporary.filePath("Documents/Skin projects/Club night, second version"));
        QVERIFY(QDir().mkpath(dir.path()));
        const QString path = dir.filePath("Club night, as the other tool saved it.lfp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("type=back\nheight=-5\nitem=0\n"
                              "deck=1\ntype=button\nwidth=-50\nheight=35\nitem=1\n"
                              "deck=2\nparent=1\ntype=knob\nwidth=50\nheight=50\nitem=2\n"
                              "deck=1\ngroup=2\ntype=knob\nwidth=50\nheight=50\nitem=3\n"
                              "deck=2\ngroup=5\nparent=3\ntype=knob\nwidth=50\nheight=50\nitem=4\n"
                              "complex=6\ntype=knob\nwidth=50\nheight=50\nitem=5\n"
                              "type=complex\nitem=6\n")
                       .replace("\n", "\r\n"));
        file.close();
        ShownBoxes boxes;
        boxes.opened = path;
        runShown(boxes, [](MainWindow &w) { w.loadproject(); });

        QCOMPARE(boxes.seen.size(), 1);
        const Seen &s = boxes.seen.first();
        qInfo("%s", qPrintable(QStringLiteral("box %1 on %2").arg(text(s.frame), text(s.room))));
        QCOMPARE(s.text.count("\n\n"), 8);
        QVERIFY2(s.text.endsWith("now belongs to its element's group and follows it."), qPrintable(s.text));
        QVERIFY2(s.room.contains(s.frame), qPrintable(text(s.frame) + " on " + text(s.room)));
        QVERIFY2(!s.ok.isEmpty() && s.room.contains(s.ok), qPrintable("OK at " + text(s.ok) + " on " + text(s.room)));
        QVERIFY(s.closedByOk);
    }
};

LUMAFORM_X_TEST_MAIN(TstMessageFit)

#include "tst_messagefit.moc"
