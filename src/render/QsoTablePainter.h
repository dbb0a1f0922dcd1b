#pragma once

#include "core/CardSnapshot.h"
#include "core/objects/QsoTableObject.h"
#include "render/TextObjectPainter.h"

class QPainter;

// Draws a QSO table onto one painter at one scale, for the canvas and the
// full-size card alike: row k holds the card's k-th QSO, each cell its
// column's text resolved for that QSO alone; rows beyond the card's QSOs stay
// empty. Texts are drawn as text and lines as lines, so a PDF keeps both.
class QsoTablePainter
{
public:
    QsoTablePainter(QPainter &painter, double scale);

    // Draws table for card; with highlight, marks it as the editor's current
    // object. Returns its box in the painter's pixels. For the canvas
    // (onCanvas) the drawn table is kept as a picture and drawn again while
    // the table, its texts and the scale stay the same; every other output
    // draws texts as text and lines as lines.
    TextBox draw(const QsoTableObject &table, const CardSnapshot &card, bool highlight = false, bool onCanvas = false);

    // The text of one cell: the column's text resolved for the row's QSO, or
    // for a card without QSOs the text as written in the first row; empty
    // for a row without a QSO.
    static QString cellText(const QsoTableColumn &column, qint64 row, const CardSnapshot &card);

private:
    using RowTexts = QList<QStringList>;
    // Everything of the table but the editor's mark: fill, texts, lines.
    void drawContents(const QsoTableObject &table, const QsoTableLayout &layout, const RowTexts &rows);
    void drawFromCache(const QsoTableObject &table, const QsoTableLayout &layout, const RowTexts &rows);
    void drawLines(const QsoTableObject &table, const QsoTableLayout &layout);
    void drawRowTexts(const QsoTableObject &table, const QsoTableLayout &layout, qint64 row, const QStringList &texts,
                      const QsoTableText &look);

    QPainter &m_painter;
    double m_scale;
};
