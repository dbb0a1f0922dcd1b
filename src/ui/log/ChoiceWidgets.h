#pragma once

#include <QString>

#include <functional>

class QButtonGroup;
class QDialog;
class QLabel;
class QGroupBox;
class QLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

// Pieces the log's dialogs are built of.
namespace ChoiceWidgets {

// A radio button named name, in group with id and in layout.
QRadioButton *addChoice(QButtonGroup *group, QLayout *layout, const QString &name, const QString &caption, int id);

// Which cards: a box with two choices in group, "NAMEShown" (id 0) for the
// cards of the QSOs shown and "NAMESelected" (id 1) for those of the selected
// QSOs, offered when some are; lastId is checked where it can be.
QGroupBox *cardScopeBox(QButtonGroup *group, const QString &title, const QString &name, qsizetype shownCards,
                        qsizetype selectedQsos, int lastId);

// The foot of a dialog: a red line named name for what keeps it from being
// accepted (returned), then OK, captioned okText, and Cancel.
QLabel *addProblemAndButtons(QDialog *dialog, QLayout *layout, const QString &name, const QString &okText);

// A line edit with a Choose... button that fills it from a file dialog.
QWidget *withChooser(QLineEdit *edit, const std::function<QString()> &choose);

} // namespace ChoiceWidgets
