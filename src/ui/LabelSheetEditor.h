#pragma once

#include "render/LabelSheet.h"

#include <QWidget>

class QDoubleSpinBox;
class QSpinBox;

// The numbers of a label sheet as its maker publishes them, for a sheet that
// is not among the presets: the paper, columns and rows, the label's size,
// the pitch from label to label, and the first label's distance from the
// paper's top left corner.
class LabelSheetEditor : public QWidget
{
    Q_OBJECT
public:
    explicit LabelSheetEditor(QWidget *parent = nullptr);

    LabelSheet sheet() const;
    void setSheet(const LabelSheet &sheet);

signals:
    void changed();

private:
    QSpinBox *m_columns = nullptr;
    QSpinBox *m_rows = nullptr;
    QDoubleSpinBox *m_pageWidth = nullptr;
    QDoubleSpinBox *m_pageHeight = nullptr;
    QDoubleSpinBox *m_labelWidth = nullptr;
    QDoubleSpinBox *m_labelHeight = nullptr;
    QDoubleSpinBox *m_pitchAcross = nullptr;
    QDoubleSpinBox *m_pitchDown = nullptr;
    QDoubleSpinBox *m_left = nullptr;
    QDoubleSpinBox *m_top = nullptr;
};
