/*
 * Creates each kind of control with its object name and its fixed settings: plain, non-interactive
 * labels; framed, left-aligned fields; two-state check boxes that start unchecked; buttons that
 * never become the default for Enter; and combo boxes that are not editable. Each function returns
 * a new widget with no parent, for the caller to place.
 */
#include "ui/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Controls {

QLabel *makeLabel(const QString &name, const QString &caption)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    // Plain text, so a caption holding "<" is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(caption);
    return label;
}

QLineEdit *makeTextField(const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setFrame(true);
    field->setAlignment(Qt::AlignLeft);
    return field;
}

QCheckBox *makeCheckBox(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setTristate(false);
    box->setChecked(false);
    return box;
}

QPushButton *makeButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QComboBox *makePopup(const QString &name)
{
    auto *popup = new QComboBox;
    popup->setObjectName(name);
    popup->setEditable(false);
    return popup;
}

} // namespace Controls
