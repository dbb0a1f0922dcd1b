#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>

// The content area of a designer window. Its controls stand at fixed pixel
// positions; each may be anchored to some of the area's edges, and keeps its
// distance to those edges when the area is resized: anchored left and right it
// grows in width, top and bottom in height, bottom only it moves down with the
// bottom edge. There is no layout manager.
class AnchoredControls : public QWidget
{
    Q_OBJECT
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Edges, Edge)

    explicit AnchoredControls(const QSize &designSize, QWidget *parent = nullptr);

    // Places control at geometry (given for the design size) and records its
    // distances to the edges it is anchored to.
    void place(QWidget *control, const QRect &geometry, Edges anchors);

    // The controls' geometries for a content area of the given size.
    void applyAnchors(const QSize &size);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Anchored
    {
        QPointer<QWidget> control;
        QRect designGeometry;
        Edges anchors;
    };
    QSize m_designSize;
    QList<Anchored> m_controls;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchoredControls::Edges)
