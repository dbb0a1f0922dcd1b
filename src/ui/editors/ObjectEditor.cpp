/*
 * Ties an editor of one kind of object to the document and the selection. Whenever the current
 * object changes, is changed or removed, or the design is reset, showCurrent runs every registered
 * show function to put the document's values into the controls. Each bind method connects a
 * control's user signal to change, which writes the property to the document, and registers the
 * matching show function. m_showing is set while the show functions run, so the signals that
 * setValue and the like fire send no edits back. Spin boxes merge their steps into one undo step
 * until a key or mouse release, or a loss of focus, ends it.
 */
#include "ui/editors/ObjectEditor.h"

#include "core/CardDocument.h"
#include "ui/ObjectSelection.h"
#include "ui/editors/ColorControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>

ObjectEditor::ObjectEditor(ObjectKind kind, CardDocument *document, ObjectSelection *selection, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_document(document)
    , m_selection(selection)
{
    setAutoFillBackground(true);
    connect(selection, &ObjectSelection::currentChanged, this, &ObjectEditor::showCurrent);
    // Changes to other objects are ignored, so an edit elsewhere does not redisplay this editor.
    connect(document, &CardDocument::objectChanged, this, [this](ObjectRef ref) {
        if (ref == m_selection->current())
            showCurrent();
    });
    // The removed object may be the current one; showCurrent then finds current() null and hides
    // the editor.
    connect(document, &CardDocument::objectRemoved, this, &ObjectEditor::showCurrent);
    connect(document, &CardDocument::designReset, this, &ObjectEditor::showCurrent);
}

ObjectRef ObjectEditor::current() const
{
    const ObjectRef ref = m_selection->current();
    // A current object of another kind, or a ref that the design no longer holds, gives a null
    // ref, and change then sends nothing.
    return ref.kind == m_kind && m_document->design().isValidRef(ref) ? ref : ObjectRef{};
}

QVariant ObjectEditor::value(ObjectProperty property) const
{
    return m_document->objectProperty(current(), property);
}

void ObjectEditor::change(ObjectProperty property, const QVariant &value, EditMerge merge)
{
    if (!m_showing && !current().isNull())
        m_document->setObjectProperty(current(), property, value, merge);
}

void ObjectEditor::bindNumber(QSpinBox *box, ObjectProperty property)
{
    mergeSteps(box);
    // Each step merges with the ones before it; mergeSteps decides where the merged step ends.
    connect(box, &QSpinBox::valueChanged, this,
            [this, property](int number) { change(property, static_cast<qint64>(number), EditMerge::Merge); });
    onShow([this, box, property] {
        const qint64 number = value(property).toLongLong();
        // The clamp is done in qint64 before the cast, so a stored value beyond int's range shows
        // as the box's limit instead of wrapping.
        box->setValue(static_cast<int>(std::clamp<qint64>(number, box->minimum(), box->maximum())));
    });
}

void ObjectEditor::bindColor(ColorControl *control, ObjectProperty property)
{
    connect(control, &ColorControl::colorPicked, this,
            [this, property](const QColor &color) { change(property, color, EditMerge::Separate); });
    connect(control, &ColorControl::opacityEdited, this,
            [this, property](const QColor &color) { change(property, color, EditMerge::Merge); });
    if (control->opacityBox())
        mergeSteps(control->opacityBox());
    onShow([this, control, property] { control->showColor(value(property).value<QColor>()); });
}

void ObjectEditor::bindCheck(QCheckBox *box, ObjectProperty property)
{
    connect(box, &QCheckBox::toggled, this, [this, property](bool on) { change(property, on, EditMerge::Separate); });
    onShow([this, box, property] { box->setChecked(value(property).toBool()); });
}

void ObjectEditor::bindChoice(QComboBox *popup, ObjectProperty property)
{
    connect(popup, &QComboBox::currentIndexChanged, this,
            [this, property](int row) { change(property, static_cast<qint64>(row), EditMerge::Separate); });
    onShow([this, popup, property] {
        popup->setCurrentIndex(
            static_cast<int>(std::clamp<qint64>(value(property).toLongLong(), 0, popup->count() - 1)));
    });
}

void ObjectEditor::mergeSteps(QAbstractSpinBox *box)
{
    // With tracking off, a typed number emits valueChanged only when typing ends, so it is one
    // change and not one per digit.
    box->setKeyboardTracking(false);
    box->installEventFilter(this);
    // Return or a loss of focus closes the merged step.
    connect(box, &QAbstractSpinBox::editingFinished, m_document, &CardDocument::endEditStep);
}

bool ObjectEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        // Releases repeat while a key is held down; only the real release ends the step, so a held
        // arrow key is one undo step.
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            m_document->endEditStep();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut: m_document->endEditStep(); break;
    default: break;
    }
    // The event is passed on, so the box still gets every key, click and focus change.
    return QWidget::eventFilter(watched, event);
}

QSpinBox *ObjectEditor::numberBox(const QString &name, int low, int high, const QString &suffix)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setSuffix(suffix);
    return box;
}

QWidget *ObjectEditor::sideBySide(const QList<QWidget *> &widgets)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    bool grows = false;
    for (QWidget *widget : widgets) {
        layout->addWidget(widget);
        // An expanding widget already fills the row, so no stretch is needed after it.
        grows = grows || widget->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding;
    }
    // The stretch takes the spare width, keeping fixed-size widgets packed at the left of the row.
    if (!grows)
        layout->addStretch(1);
    return row;
}

QFormLayout *ObjectEditor::panelForm()
{
    // The form is installed as the editor's own layout, so an editor calls panelForm once.
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

void ObjectEditor::addPanelRow(QFormLayout *form, const QString &label, QWidget *field)
{
    auto *caption = new QLabel(label);
    caption->setMinimumWidth(54);
    form->addRow(caption, field);
}

void ObjectEditor::showCurrent()
{
    const bool isCurrent = !current().isNull();
    // Runs even when nothing is current, so the editor hides, or whatever a subclass's kindCurrent
    // does instead.
    kindCurrent(isCurrent);
    if (!isCurrent)
        return;
    m_showing = true;
    // The show functions run in the order they were bound.
    for (const std::function<void()> &show : std::as_const(m_shows))
        show();
    m_showing = false;
}

void ObjectEditor::kindCurrent(bool isCurrent)
{
    setVisible(isCurrent);
    if (isCurrent)
        raise();
}
