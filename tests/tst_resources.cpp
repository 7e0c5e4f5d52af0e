// The compiled-in resources: every picture the editor loads by path exists
// and decodes, the button icons are reachable under both of their names, and
// the factory settings.xml has the exact form the first start copies.
#include "testenv.h"

#include <QDomDocument>
#include <QImage>
#include <iterator>

namespace {

// Every picture the editor names by a resource path.
const char *const kPictures[] = {
    // Aligns tool bar and the placement / group combos
    "align_top_icon.png", "align_botton_icon.png", "align_left_icon.png", "align_right_icon.png",
    "align_vertcenter_icon.png", "align_horizcenter_icon.png", "tofront_icon.png", "toback_icon.png",
    "clone_icon.png", "delete_button.png", "lock_icon.png", "lock_off_icon.png", "groupitems_icon.png",
    "mirror_icon.png", "clone2_icon.png",
    // gradient combos
    "gradient_no.png", "gradient_linear.png", "gradient_linearV.png", "gradient_circle.png",
    // element palette and element tree
    "add_button_icon.png", "add_roundbutton_icon.png", "add_knob_icon.png", "add_fader_icon.png",
    "add_textzone_icon.png", "add_textgroup_icon.png", "vumeter_icon.png", "roundvisual_icon.png",
    "add_visual_color_round.png", "add_visual_color_rect.png", "eq_icon.png", "eq_round_icon.png",
    "add_rect_icon.png", "add_circle_icon.png", "pic_icon.png", "cover_icon.png", "video_icon.png",
    "add_jog_icon.png", "songpos_icon.png", "rizazizazuv_icon.png", "rhythmwave_icon.png",
    "blockwave_icon.png", "add_browser_icon.png", "dropzone_icon.png", "tnxlogo_icon.png",
    "user_icon.png", "save_icon.png", "smart_icon.png", "wave_icon.png",
    // pictures shown by elements
    "cover_image.png", "tnxlogo.png", "tnx_logo_rect.png", "video_image.png", "video_icon_large.png",
    "browser_icon_large.png", "songpos_high.png", "songpos_mid.png", "songpos_bass.png",
    "rizazizazuv_pic.png", "rizazizazuv_pic_vert.png",
};

// The button icons: copied to the Icons folder without their "icon_" prefix
// and named by the ready-made elements under ":/Icons/".
const QStringList kButtonIcons = {
    "Triangle Right.png", "Triangle Up.png", "Ring.png", "Triangle Left.png", "Arrow Up.png",
    "Square.png", "Arrow Left.png", "Circle.png", "Arrow Right.png", "Speaker.png",
    "Arrow Down.png", "Triangle Down.png", "options.png", "Video.png",
};

struct Setting { const char *key; const char *value; };
const Setting kFactorySettings[] = {
    {"skinwidth", "0"}, {"skinheight", "0"}, {"skincolor", "#464646"}, {"skinname", "My Skin"},
    {"skinauthor", "Me"}, {"skincomment", "My First Skin with Lumaform"}, {"skinpreviewname", ""},
    {"skinpreviewpath", ""}, {"skintype", "0"}, {"gridsize", "10"}, {"gridstep", "5"},
    {"gridshow", "0"}, {"gridsnap", "0"}, {"gridcolor", "#646464"},
};

QByteArray readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

class TstResources : public QObject
{
    Q_OBJECT

private slots:
    void pictureLoads_data();
    void pictureLoads();
    void buttonIconAlias_data();
    void buttonIconAlias();
    void onlyTheButtonIconsAreCopiedToIcons();
    void pictureProportions_data();
    void pictureProportions();
    void factorySettingsLayout();
    void factorySettingsContent();
};

void TstResources::pictureLoads_data()
{
    QTest::addColumn<QString>("path");
    // Both spellings occur in the program and must reach the same file.
    for (const char *name : kPictures) {
        for (const char *prefix : {":/Resources/", "://Resources/"}) {
            const QString path = QLatin1String(prefix) + QLatin1String(name);
            QTest::newRow(qPrintable(path)) << path;
        }
    }
}

void TstResources::pictureLoads()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QVERIFY(image.width() > 0 && image.height() > 0);
}

void TstResources::buttonIconAlias_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : kButtonIcons)
        QTest::newRow(qPrintable(name)) << name;
}

void TstResources::buttonIconAlias()
{
    QFETCH(QString, name);
    const QImage plain(":/Icons/" + name);
    const QImage prefixed(":/Resources/icon_" + name);
    QVERIFY(!plain.isNull());
    QVERIFY(!prefixed.isNull());
    QCOMPARE(plain, prefixed);

    // A button keeps only the icon's alpha and paints it in its own colour,
    // so the icon must be a shape on a transparent ground.
    const QImage argb = plain.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(argb.width(), argb.height());
    int transparent = 0, opaque = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(argb.pixel(x, y));
            transparent += a == 0;
            opaque += a == 255;
        }
    }
    QVERIFY2(transparent > argb.width() * argb.height() / 10, "no transparent ground");
    QVERIFY2(opaque > argb.width() * argb.height() / 10, "no solid shape");
}

void TstResources::onlyTheButtonIconsAreCopiedToIcons()
{
    // The first start copies every ":/Resources" file whose name begins with
    // "icon_" into the Icons folder, and the one beginning with "settings"
    // into the working folder; nothing else may match by accident.
    const QStringList files = QDir(":/Resources").entryList({"*.*"}, QDir::Files);
    QStringList icons, settings;
    for (const QString &f : files) {
        if (f.startsWith("icon_"))
            icons << f.mid(5);
        if (f.startsWith("settings"))
            settings << f;
    }
    QStringList expected = kButtonIcons;
    icons.sort();
    expected.sort();
    QCOMPARE(icons, expected);
    QCOMPARE(settings, QStringList{"settings.xml"});
}

void TstResources::pictureProportions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("heightToWidth");
    // A new image element is 50 x 50 with its picture's proportions kept.
    QTest::newRow("image") << "://Resources/pic_icon.png" << 1.0;
    // The logo's ratio handle keeps height = width / 4.
    QTest::newRow("logo") << "://Resources/tnxlogo.png" << 0.25;
    // Drawn into square or round areas.
    QTest::newRow("cover") << "://Resources/cover_image.png" << 1.0;
    QTest::newRow("jog logo") << "://Resources/tnx_logo_rect.png" << 1.0;
    QTest::newRow("video placeholder") << "://Resources/video_icon_large.png" << 1.0;
    QTest::newRow("browser placeholder") << "://Resources/browser_icon_large.png" << 1.0;
    // A new video element is 16:9.
    QTest::newRow("video") << "://Resources/video_image.png" << 0.5625;
}

void TstResources::pictureProportions()
{
    QFETCH(QString, path);
    QFETCH(double, heightToWidth);
    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(double(image.height()) / image.width(), heightToWidth);
}

void TstResources::factorySettingsLayout()
{
    const QByteArray bytes = readResource(":/Resources/settings.xml");
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    QVERIFY2(bytes.endsWith("</settings>\r\n"), "the last line must end with CR LF too");

    QList<QByteArray> lines = bytes.split('\n');
    QVERIFY(lines.takeLast().isEmpty());
    QCOMPARE(lines.size(), 2 + int(std::size(kFactorySettings)) + 1);
    for (const QByteArray &line : lines) {
        QVERIFY2(line.endsWith('\r'), line.constData());
        QVERIFY2(line.count('\r') == 1, line.constData());
    }
    QCOMPARE(lines.at(1), QByteArray("<settings>\r"));
    QCOMPARE(lines.last(), QByteArray("</settings>\r"));
    for (int i = 2; i < lines.size() - 1; ++i) {
        const QByteArray &line = lines.at(i);
        QVERIFY2(line.startsWith("        <"), line.constData());
    }
}

void TstResources::factorySettingsContent()
{
    QDomDocument doc;
    QString error;
    QVERIFY2(doc.setContent(readResource(":/Resources/settings.xml"), &error), qPrintable(error));
    const QDomElement root = doc.documentElement();
    QCOMPARE(root.tagName(), QString("settings"));

    const QDomNodeList children = root.childNodes();
    QCOMPARE(children.size(), int(std::size(kFactorySettings)));
    for (int i = 0; i < children.size(); ++i) {
        const QDomNode node = children.at(i);
        QVERIFY(node.isElement());
        QCOMPARE(node.nodeName(), QString(kFactorySettings[i].key));
        QCOMPARE(node.toElement().text(), QString(kFactorySettings[i].value));
        // The writer only replaces existing text nodes, so the two preview
        // keys must stay without one.
        const bool empty = QByteArray(kFactorySettings[i].value).isEmpty();
        QCOMPARE(node.firstChild().isNull(), empty);
    }
}

LUMAFORM_TEST_MAIN(TstResources)
#include "tst_resources.moc"
