#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A drawing surface whose painting belongs to its owner: the paint event
// hands a painter to onPaint. Takes no keyboard focus.
class CanvasControl : public QWidget
{
    Q_OBJECT
public:
    explicit CanvasControl(QWidget *parent = nullptr);

    std::function<void(QPainter &)> onPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
};
