#pragma once

#include <QColor>
#include <QWidget>

class QPushButton;
class QSpinBox;

// A colour as the user sets it: a button that shows the colour and opens the
// colour dialog, and, for a colour whose alpha is an opacity, a spin box of
// the opacity in per cent. It shows a colour and reports the user's changes;
// the colour stays with the object it belongs to.
class ColorControl : public QWidget
{
    Q_OBJECT
public:
    enum class Opacity { Fixed, Editable };

    // name names the control, its button (name + "Button") and its opacity
    // box (name + "Opacity"); prompt is the colour dialog's title.
    ColorControl(const QString &name, const QString &prompt, Opacity opacity, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows color; no change is reported.
    void showColor(const QColor &color);

    QPushButton *button() const { return m_button; }
    // The opacity box; nullptr for a colour whose opacity is fixed.
    QSpinBox *opacityBox() const { return m_opacity; }

    // Per cent and alpha: 0..100 and 0..255.
    static int percentOf(int alpha);
    static int alphaOf(int percent);

signals:
    // A colour chosen in the dialog, with the opacity shown (a colour that
    // was fully transparent becomes opaque, so that it shows).
    void colorPicked(const QColor &color);
    // The shown colour with the opacity spun or typed.
    void opacityEdited(const QColor &color);

private:
    void pick();

    QString m_prompt;
    QColor m_color;
    QPushButton *m_button = nullptr;
    QSpinBox *m_opacity = nullptr;
};
