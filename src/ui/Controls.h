#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window's controls as they are made: named, with the settings they
// all share.
namespace Controls {

QLabel *makeLabel(const QString &name, const QString &caption);
QLineEdit *makeTextField(const QString &name);
QCheckBox *makeCheckBox(const QString &name, const QString &caption);
QPushButton *makeButton(const QString &name, const QString &caption);
QComboBox *makePopup(const QString &name);

} // namespace Controls
