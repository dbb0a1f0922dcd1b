#pragma once

#include "core/objects/ObjectKind.h"

#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>

class CardDocument;
class ColorControl;
class QCheckBox;
class ObjectSelection;
class QAbstractSpinBox;
class QComboBox;
class QFormLayout;
class QSpinBox;
enum class EditMerge;
enum class ObjectProperty;

// An editor of the properties of one kind of object, shown while an object
// of that kind is current. It shows what the document holds, and sends each
// change the user makes to it as a property change: one undo step per
// change, where a spin box held down or typed into is one change. It keeps
// no values of the object.
class ObjectEditor : public QWidget
{
    Q_OBJECT
public:
    ObjectEditor(ObjectKind kind, CardDocument *document, ObjectSelection *selection, QWidget *parent = nullptr);

protected:
    // The current object when it is of the editor's kind; a null ref otherwise.
    ObjectRef current() const;
    // A property of the current object as the document holds it.
    QVariant value(ObjectProperty property) const;
    // Sends an edit of the current object; no edit while values are shown.
    void change(ObjectProperty property, const QVariant &value, EditMerge merge);

    // The controls that show a property as it is and edit it.
    void bindNumber(QSpinBox *box, ObjectProperty property);
    void bindColor(ColorControl *control, ObjectProperty property);
    // A check box of a bool property; each click is an undo step.
    void bindCheck(QCheckBox *box, ObjectProperty property);
    // The rows of popup stand for the values 0, 1, 2...
    void bindChoice(QComboBox *popup, ObjectProperty property);
    // Runs show whenever the values are shown, with the edits held back.
    void onShow(std::function<void()> show) { m_shows.append(std::move(show)); }
    // The steps of box, held down or typed, make one undo step until the
    // button or key is let go or the box loses the focus.
    void mergeSteps(QAbstractSpinBox *box);

    // A spin box named name, from low to high, whose unit is suffix.
    static QSpinBox *numberBox(const QString &name, int low, int high, const QString &suffix = QString());
    // The widgets side by side, as one row of a form; a stretch ends the row
    // unless one of them grows.
    static QWidget *sideBySide(const QList<QWidget *> &widgets);
    // A form on the editor for the property panel: its fields start where
    // the text's own fields do.
    QFormLayout *panelForm();
    // A row of a panel form, with a label as wide as the text's own labels.
    static void addPanelRow(QFormLayout *form, const QString &label, QWidget *field);

    // Shows the current object's values; the constructor of the editor
    // calls it once its controls are made.
    void showCurrent();
    // Whether an object of the editor's kind is current; the editor is
    // shown only then.
    virtual void kindCurrent(bool isCurrent);

    CardDocument *document() const { return m_document; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ObjectKind m_kind;
    CardDocument *m_document;
    ObjectSelection *m_selection;
    QList<std::function<void()>> m_shows;
    bool m_showing = false;
};
