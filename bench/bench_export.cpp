// Export of 300 button pairs on a 1920 x 1080 skin, timed against its floor:
// encoding the resulting skin.png and zipping the three files of the package.
// Runs in a throw-away HOME; prints the timings and their ratio.
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "canvas/basicshapesitem.h"
#include "canvas/editorscene.h"
#include "export/package.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "exportfixture.h"

namespace {

// Answers every dialog at once: the export dialog is filled and accepted.
class Answers : public dialogs::Backend
{
public:
    QMessageBox::StandardButton message(QMessageBox::Icon, QWidget *, const QString &, const QString &text,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        last = text;
        return QMessageBox::Yes;
    }
    int exec(QDialog *dialog) override
    {
        dialog->findChild<QLineEdit *>("skinname")->setText("Bench");
        dialog->findChild<QPushButton *>("pushButton")->click();
        return dialog->result();
    }
    QString last;
};

QMap<QString, QString> button(int deck, int x, int y)
{
    const bool left = deck == 1;
    return {
        {"type", "button"}, {"width", "70"}, {"height", "35"}, {"parent", "0"}, {"locked", "0"}, {"group", "0"},
        {"deck", QString::number(deck)}, {"delete", "0"}, {"remove", "0"}, {"posx", QString::number(x)},
        {"posy", QString::number(y)}, {"borderwd", "1"}, {"radius", "0"}, {"fillgrad", "1"}, {"bordergrad", "0"},
        {"hasup", "1"}, {"hassel", "1"}, {"hasover", "1"}, {"hasoversel", "0"}, {"fill", "#ff464646"},
        {"fillend", "#ff141414"}, {"border", "#ff000000"}, {"borderend", "#ff000000"},
        {"selfill", left ? "#ff3eabf3" : "#ffff0000"}, {"selfillend", "#ff18324a"}, {"selborder", "#ff000000"},
        {"selborderend", "#ff000000"}, {"overfill", left ? "#ff8ba0ad" : "#ffeb647b"},
        {"overfillend", "#ff0c2332"}, {"overborder", "#ff000000"}, {"overborderend", "#ff000000"},
        {"overselfill", left ? "#ff3eabf3" : "#ffff0000"}, {"overselfillend", "#ff18324a"},
        {"overselborder", "#ff000000"}, {"overselborderend", "#ff000000"}, {"text", "#ffc8c8c8"},
        {"seltext", "#ffffffff"}, {"overtext", "#ffc8c8c8"}, {"overseltext", "#ffffffff"},
        {"iconcolor", "#ffc8c8c8"}, {"iconcoloron", "#ffffffff"}, {"iconcolorover", "#ffc8c8c8"},
        {"iconcoloronover", "#ffffffff"}, {"iconsize", "40"}, {"hasicon", "1"},
        {"iconfile", ":/Resources/icon_Triangle Right.png"}, {"textfont", "Arial"}, {"textsize", "14"},
        {"textweight", "75"}, {"texttext", "PLAY"}, {"textalign", "0"}, {"textaction", ""},
        {"click", QString("deck %1 play").arg(deck)}, {"rightclick", ""}, {"doubleclick", ""},
    };
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home(QDir::tempPath() + "/lumaform-bench-XXXXXX");
    const QByteArray h = home.path().toUtf8();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DOCUMENTS_DIR", h + "/Documents");
    qputenv("XDG_PICTURES_DIR", h + "/Pictures");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setOrganizationName("TURNIX");
    app.setApplicationName("Lumaform");

    Answers answers;
    dialogs::setBackend(&answers);
    MainWindow w;
    w.backwidth = 1920;
    w.backheight = 1080;
    w.ui->skinwidth_edit->setText("1920");
    w.ui->skinheight_edit->setText("1080");
    w.skintype = 0;
    w.skininfo.insert("skinpreviewpath", ":/Resources/cover_image.png");
    for (int pair = 0; pair < 300; ++pair) {
        const int x = (pair % 12) * 75, y = (pair / 12) * 40;
        addElement(w, button(1, x, y), 2 * pair + 1);
        addElement(w, button(2, 1920 - 70 - x, y), 2 * pair + 2);
    }

    QElapsedTimer timer;
    timer.start();
    w.on_actionExport_triggered();
    const qint64 whole = timer.nsecsElapsed();
    if (answers.last != "Skin is created") {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(answers.last));
        return 1;
    }

    // The floor: the same sheet encoded once and the same three files zipped once.
    const QString package = w.documentspath + "/Turnix/skins/Bench.zip";
    const QMap<QString, QByteArray> entries = unzip(package);
    const QImage sheet = QImage::fromData(entries.value("skin.png"), "PNG");
    const QString dir = home.path() + "/floor";
    QDir().mkpath(dir);
    QStringList files;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        files << dir + "/" + it.key();
        if (it.key() != "skin.png" && !writeFile(files.last(), it.value()))
            return 1;
    }
    QString error;
    timer.restart();
    QSaveFile png(dir + "/skin.png");
    QImageWriter writer(&png, "png");
    writer.setQuality(100);
    const bool encoded = png.open(QIODevice::WriteOnly) && writer.write(sheet) && png.commit();
    const bool zipped = package::writeArchive(dir + "/floor.zip", files, &error);
    const qint64 floor = timer.nsecsElapsed();
    if (!encoded || !zipped) {
        std::fprintf(stderr, "floor failed: %s\n", qPrintable(error));
        return 1;
    }

    std::printf("elements:          %d buttons, sheet %d x %d, %d entries\n", int(w.properties.size() - 1),
                sheet.width(), sheet.height(), int(entries.size()));
    std::printf("whole export:      %8.1f ms\n", whole / 1e6);
    std::printf("encode + zip:      %8.1f ms\n", floor / 1e6);
    std::printf("ratio:             %8.2f (goal: at most 2)\n", double(whole) / double(floor));
    dialogs::setBackend(nullptr);
    return 0;
}
