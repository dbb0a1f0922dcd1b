#pragma once

#include "core/CardSize.h"
#include "ui/PrintSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

// File ▸ Page Setup...: the sheet the cards are printed on (one card per page
// at the card's size, or as many as fit on A4, Letter or a sheet of any
// size), margins, gaps, cut marks, the printer's offset, where on a partly
// used sheet to start, and how many cards to print.
class PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PageSetupDialog(const PrintSettings &current, const CardSize &cardSize, QWidget *parent = nullptr);

    PrintSettings settings() const;

private:
    void showLayout();
    void fillSheet();

    CardSize m_cardSize;
    QComboBox *m_sheet = nullptr;
    QDoubleSpinBox *m_sheetWidth = nullptr;
    QDoubleSpinBox *m_sheetHeight = nullptr;
    QDoubleSpinBox *m_margin = nullptr;
    QDoubleSpinBox *m_gap = nullptr;
    QCheckBox *m_cutMarks = nullptr;
    QDoubleSpinBox *m_offsetAcross = nullptr;
    QDoubleSpinBox *m_offsetDown = nullptr;
    QSpinBox *m_firstPosition = nullptr;
    QSpinBox *m_cards = nullptr;
    QLabel *m_summary = nullptr;
};
