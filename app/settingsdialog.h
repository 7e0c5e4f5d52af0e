#pragma once
// The settings dialog: edits the defaults kept in settings.xml and can put the
// factory file back.
#include <QColor>
#include <QDialog>
#include <QMap>
#include <QString>

namespace Ui {
class Settings;
}

class Settings : public QDialog
{
    Q_OBJECT

public:
    explicit Settings(QWidget *parent = nullptr);
    ~Settings() override;

    void setsettings(QMap<QString, QString> values);
    QMap<QString, QString> getsettings();

    QString documentspath;
    QString workpath;
    QMap<QString, QString> settings; // the factory restore's reading of settings.xml
    QColor skincolor;
    QColor gridcolor;
    bool saved = false;
    Ui::Settings *ui = nullptr;

public slots:
    void loadsettings();
    void on_skincolor_button_clicked();
    void on_gridcolor_button_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_clicked();
};

namespace settingsfile {

// Replaces `file` by the compiled-in factory settings.xml through the checked
// write routine, so a failure leaves the old file as it was. `error` says why.
// A link under that name is kept beside it as "settings.xml.bad" (or the next
// free numbered name), never written through.
bool restoreFactory(const QString &file, QString *error = nullptr);

} // namespace settingsfile
