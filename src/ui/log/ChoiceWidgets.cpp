/*
 * Builds the shared pieces of the log's dialogs: radio choices placed in both a button group and a
 * layout, the two-way card scope box, the red problem line with OK and Cancel, and a line edit
 * paired with a Choose button. Each function creates its widgets without a parent and returns
 * them, and the layout they are added to adopts them.
 */
#include "ui/log/ChoiceWidgets.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QRadioButton *ChoiceWidgets::addChoice(QButtonGroup *group, QLayout *layout, const QString &name,
                                       const QString &caption, int id)
{
    auto *button = new QRadioButton(caption);
    button->setObjectName(name);
    // The id is what checkedId() later returns, so callers cast it back to their own enum.
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

QGroupBox *ChoiceWidgets::cardScopeBox(QButtonGroup *group, const QString &title, const QString &name,
                                       qsizetype shownCards, qsizetype selectedQsos, int lastId)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    // The words of Make Cards, whose translation gives their plural forms.
    addChoice(group, layout, name + QStringLiteral("Shown"),
              QCoreApplication::translate("MakeCardsDialog", "The %Ln card(s) of the QSOs shown", nullptr,
                                          static_cast<int>(shownCards)),
              0);
    // The selected choice stays in the group, so ids 0 and 1 always both exist, but it can be
    // picked only while some QSOs are selected.
    addChoice(group, layout, name + QStringLiteral("Selected"),
              QCoreApplication::translate("MakeCardsDialog", "The cards of the %Ln selected QSO(s)", nullptr,
                                          static_cast<int>(selectedQsos)),
              1)
        ->setEnabled(selectedQsos > 0);
    // With nothing selected, the shown choice is checked whatever lastId says, so a disabled
    // button is never the checked one; for example, lastId 1 with 0 selected QSOs checks id 0.
    group->button(selectedQsos > 0 ? lastId : 0)->setChecked(true);
    return box;
}

QLabel *ChoiceWidgets::addProblemAndButtons(QDialog *dialog, QLayout *layout, const QString &name,
                                            const QString &okText)
{
    auto *problem = new QLabel;
    problem->setObjectName(name);
    problem->setStyleSheet(QStringLiteral("color: #b00020"));
    layout->addWidget(problem);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(okText);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return problem;
}

QWidget *ChoiceWidgets::withChooser(QLineEdit *edit, const std::function<QString()> &choose)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    auto *button = new QPushButton(QStringLiteral("Choose..."));
    // Not an auto-default, so Enter in the dialog does not open the chooser when this button has
    // focus.
    button->setAutoDefault(false);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, edit, [edit, choose] {
        const QString chosen = choose();
        // An empty answer, as from a cancelled file dialog, leaves the text as it was.
        if (!chosen.isEmpty())
            edit->setText(QDir::toNativeSeparators(chosen));
    });
    return row;
}
