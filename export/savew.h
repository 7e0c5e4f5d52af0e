#pragma once
// The export dialog: the skin's name, comment, author, preview picture and type.
#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class savew;
}

class savew : public QDialog
{
    Q_OBJECT

public:
    explicit savew(QWidget *parent = nullptr);
    ~savew() override;

    void setvalues(int type, QString name, QString comment, QString author, QString previewname,
                   QString previewpath);
    // name, comment, author, preview name, preview path, type
    QStringList getvalues();

    QString picturespath;
    QString previewname;
    QString previewpath;
    int skintype = 0;
    Ui::savew *ui = nullptr;

private slots:
    void on_pushButton_clicked();
    void on_skintype_combo_currentIndexChanged(int index);
    void on_preview_button_clicked();
};
