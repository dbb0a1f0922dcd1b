#pragma once

#include "core/CardSize.h"
#include "ui/PrintSettings.h"

#include <QDialog>

class LabelSheetEditor;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

// File ▸ Page Setup...: the sheet the cards are printed on (one card per page
// at the card's size, as many as fit on A4, Letter or a sheet of any size, or
// one on each label of a label sheet), margins, gaps, cut marks, the
// printer's offset and the default printer's own calibration, where on a
// partly used sheet to start, how many cards to print, and the return
// address on envelopes.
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
    QString m_printer; // the default printer, whose calibration is shown
    QHash<QString, QPointF> m_calibrations;
    QComboBox *m_sheet = nullptr;
    QDoubleSpinBox *m_sheetWidth = nullptr;
    QDoubleSpinBox *m_sheetHeight = nullptr;
    QDoubleSpinBox *m_margin = nullptr;
    QDoubleSpinBox *m_gap = nullptr;
    QCheckBox *m_cutMarks = nullptr;
    QDoubleSpinBox *m_offsetAcross = nullptr;
    QDoubleSpinBox *m_offsetDown = nullptr;
    LabelSheetEditor *m_labels = nullptr;
    QDoubleSpinBox *m_calibrationAcross = nullptr;
    QDoubleSpinBox *m_calibrationDown = nullptr;
    QPlainTextEdit *m_returnAddress = nullptr;
    QSpinBox *m_firstPosition = nullptr;
    QSpinBox *m_cards = nullptr;
    QLabel *m_summary = nullptr;
};
