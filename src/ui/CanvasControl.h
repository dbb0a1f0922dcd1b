#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A drawing surface whose painting and mouse work belong to its window: the
// paint event hands a painter to onPaint; a press goes to onMouseDown, and only
// when that claims the press (returns true) do the moves with the button held
// and the release reach onMouseDrag and onMouseUp. Takes no keyboard focus.
class CanvasControl : public QWidget
{
    Q_OBJECT
public:
    explicit CanvasControl(QWidget *parent = nullptr);

    std::function<void(QPainter &)> onPaint;
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseDrag;
    std::function<void(int x, int y)> onMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressClaimed = false;
};
