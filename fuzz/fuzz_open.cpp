// The Open path: one offscreen editor window opens each input as a project
// file through the file dialog, builds its elements and paints the canvas.
#include "fuzzsupport.h"
#include "testenv.h"

#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "canvas/editorscene.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

// Answers every dialog at once: the file dialog names the input's file.
class Answers : public dialogs::Backend
{
public:
    QString file;
    QColor getColor(const QColor &initial, QWidget *, const QString &, QColorDialog::ColorDialogOptions) override
    {
        return initial;
    }
    QFont getFont(bool *ok, const QFont &initial, QWidget *, const QString &) override
    {
        *ok = false;
        return initial;
    }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return file; }
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QMessageBox::StandardButton message(QMessageBox::Icon, QWidget *, const QString &, const QString &,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::Ok;
    }
    int exec(QDialog *) override { return 0; }
};

Answers *answers = nullptr;
MainWindow *window = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The editor writes its working folders under Documents: the tests'
    // isolation keeps them in a temporary home, never in the user's.
    testenv::isolate();
    auto *app = new QApplication(*argc, *argv);
    app->setOrganizationName("TURNIX");
    app->setApplicationName("Lumaform");
    answers = new Answers;
    dialogs::setBackend(answers);
    window = new MainWindow;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    answers->file = fuzz::file(QStringLiteral("input.lfp"), data, size);
    window->loadproject();

    QImage canvas(320, 180, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    window->scene->render(&painter);
    return 0;
}
