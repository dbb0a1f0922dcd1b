#pragma once

#include "core/BlankStock.h"
#include "core/CardSize.h"

#include <QColor>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Edit ▸ Blank Stock...: the card becomes a blank card or label of a chosen
// size, drawn at a print resolution over a fill colour, without a picture.
// Sizes of any other shape come from Edit ▸ Card Size..., which the first row
// keeps.
class BlankStockDialog : public QDialog
{
    Q_OBJECT
public:
    // current: the card's size now; blank: the blank stock's values now (or
    // the defaults); hasPicture: whether choosing blank stock takes a
    // background picture away.
    BlankStockDialog(const CardSize &current, const BlankStock &blank, bool hasPicture, QWidget *parent = nullptr);

    CardSize chosenSize() const;
    BlankStock chosenBlank() const;

private:
    void chooseFill();
    void showPixels();

    CardSize m_current;
    QColor m_fill;
    QComboBox *m_size = nullptr;
    QSpinBox *m_resolution = nullptr;
    QPushButton *m_fillButton = nullptr;
    QLabel *m_pixels = nullptr;
};
