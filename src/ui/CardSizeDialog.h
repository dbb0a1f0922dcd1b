#pragma once

#include "core/CardSize.h"

#include <QDialog>
#include <QSize>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

// Edit ▸ Card Size...: the card's size on paper, from a list of common sizes
// or given in millimetres or inches, with the resolution the picture prints
// at and a warning when that will look soft.
class CardSizeDialog : public QDialog
{
    Q_OBJECT
public:
    CardSizeDialog(const std::optional<CardSize> &current, const QSize &pictureSize, QWidget *parent = nullptr);

    // The size chosen; empty for the standard size.
    std::optional<CardSize> chosenSize() const;

private:
    void onPresetChanged(int row);
    void onUnitChanged(int row);
    void showResolution();
    // The preset row that holds size, or the custom row.
    int rowFor(const std::optional<CardSize> &size) const;
    void fitToTexts();

    QSize m_pictureSize;
    QComboBox *m_preset = nullptr;
    QDoubleSpinBox *m_width = nullptr;
    QDoubleSpinBox *m_height = nullptr;
    QComboBox *m_unit = nullptr;
    QLabel *m_resolution = nullptr;
    QLabel *m_warning = nullptr;
};
