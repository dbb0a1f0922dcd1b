#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A sheet of sticky labels as its maker publishes it: the paper, the grid of
// labels, each label's size, the pitch from one label to the next (label and
// gap) and the distance of the first label from the sheet's top left corner.
// Lengths in millimetres.
struct LabelSheet
{
    QString name; // "L7160"; empty for a sheet the user measured
    QSizeF pageMm{210.0, 297.0};
    int columns = 3;
    int rows = 7;
    QSizeF labelMm{63.5, 38.1};
    QSizeF pitchMm{66.04, 38.1}; // across, down
    QPointF marginMm{7.25, 15.15}; // left, top

    static constexpr int kMaxLabels = 400;

    int labelsPerSheet() const { return columns * rows; }
    // Whether every label lies on the page and no two overlap.
    bool isValid() const;
    // Label number place (0 = top left, then along the row) on the page,
    // without any printer offset.
    QRectF labelRectMm(int place) const;
    // "Avery L7160: 3 × 7 labels of 63.5 × 38.1 mm on A4".
    QString description() const;

    // The sheets offered by name, in the order shown.
    static const QList<LabelSheet> &presets();
    // The preset of that name, without regard to letter case; nullptr when
    // there is none.
    static const LabelSheet *preset(const QString &name);

    friend bool operator==(const LabelSheet &, const LabelSheet &) = default;
};
