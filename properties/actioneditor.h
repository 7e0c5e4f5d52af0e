#pragma once
// The dialog in which one line of TNXScript is written with the help of the
// Turnix action catalogue: the last word of the line searches the action
// names, and a chosen action takes that word's place. The script itself is
// neither checked nor interpreted.
#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

// The catalogue's actions: [0] category, [1] name, [2] description, in the
// catalogue's order, and its categories in order of first appearance. A
// catalogue that can't be read or has no "Actions" element gives neither.
struct ActionCatalogue
{
    QVector<QVector<QString>> rows;
    QVector<QString> categories;
};
ActionCatalogue readcatalogue(const QString &path);

class ActionEditor : public QDialog
{
    Q_OBJECT

public:
    explicit ActionEditor(QWidget *parent = nullptr);
    ~ActionEditor() override;

    // The line being edited; setting it searches by its last word.
    void setaction(const QString &text);
    QString getaction() const;

    QVector<QVector<QString>> actionrows;
    QVector<QString> categories;
    QLineEdit *action_edit = nullptr;
    QListWidget *category_list = nullptr;
    QListWidget *action_list = nullptr;
    QPlainTextEdit *description_text = nullptr;

public slots:
    QList<QString> get_actions_per_category(QString category);
    QString get_action_description(QString actionname);
    void displaycategories();
    void loadactions();
    void actionselected(QListWidgetItem *item);
    void categoryselected(QListWidgetItem *item);
    void actionchanged(QListWidgetItem *item);
    void actionentered(int index);
    void cursor(int prev, int current);
    QList<QString> findactions(QString arg);
    QList<QString> find_actions(QString search);
};
