/*
 * Shows a colour as a swatch on a button and, where the opacity is editable, as a per-cent spin
 * box, and turns the user's clicks and spins into signals that carry a whole colour. showColor
 * only updates the display and keeps the colour that the next signal starts from. pick opens the
 * colour dialog with that colour made opaque and keeps the alpha that is shown, while the spin box
 * changes only the alpha. The document is never written here: the owner of the control decides
 * what a signal changes.
 */
#include "ui/editors/ColorControl.h"

#include "ui/CommandDialogs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The colour over a checkerboard, so that its opacity shows.
QPixmap swatch(const QColor &color)
{
    // The pixmap is the button's icon size set in the constructor, so the swatch is not scaled.
    QPixmap pixmap(22, 12);
    QPainter g(&pixmap);
    g.fillRect(pixmap.rect(), Qt::white);
    for (int y = 0; y < pixmap.height(); y += 6) {
        // Rows take turns in where they start: the row at y 0 starts at x 0 and the row at y 6
        // starts at x 6. Grey squares every 12 pixels along each row then make a checkerboard of
        // 6-pixel squares.
        for (int x = (y / 6) % 2 * 6; x < pixmap.width(); x += 12)
            g.fillRect(x, y, 6, 6, QColor(200, 200, 200));
    }
    // Painted over the checks, so a colour of alpha 128 lets them half show through and one of
    // alpha 0 leaves them as they are.
    g.fillRect(pixmap.rect(), color);
    g.setPen(Qt::black);
    g.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

} // namespace

ColorControl::ColorControl(const QString &name, const QString &prompt, Opacity opacity, QWidget *parent)
    : QWidget(parent)
    , m_prompt(prompt)
{
    setObjectName(name);
    m_button = new QPushButton;
    m_button->setObjectName(name + QStringLiteral("Button"));
    m_button->setAutoDefault(false);
    m_button->setIconSize(QSize(22, 12));
    m_button->setFixedWidth(34);
    m_button->setToolTip(prompt);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (opacity == Opacity::Editable) {
        m_opacity = new QSpinBox;
        m_opacity->setObjectName(name + QStringLiteral("Opacity"));
        m_opacity->setRange(0, 100);
        m_opacity->setSuffix(QStringLiteral(" %"));
        m_opacity->setToolTip(tr("Opacity"));
        layout->addWidget(m_opacity);
        // The new alpha goes on the last colour shown, whose red, green and blue stay as they are.
        connect(m_opacity, &QSpinBox::valueChanged, this, [this](int percent) {
            QColor color = m_color;
            color.setAlpha(alphaOf(percent));
            emit opacityEdited(color);
        });
    }
    connect(m_button, &QPushButton::clicked, this, &ColorControl::pick);
    showColor(QColor(Qt::black));
}

void ColorControl::showColor(const QColor &color)
{
    m_color = color;
    m_button->setIcon(swatch(color));
    // The box is set only when its value differs, and with its signals blocked, so showing a
    // colour never emits opacityEdited.
    if (m_opacity && m_opacity->value() != percentOf(color.alpha())) {
        const QSignalBlocker quiet(m_opacity);
        m_opacity->setValue(percentOf(color.alpha()));
    }
}

int ColorControl::percentOf(int alpha)
{
    // Alpha 128 gives 128 * 100 / 255 = 50.2, which rounds to 50.
    return qRound(std::clamp(alpha, 0, 255) * 100 / 255.0);
}

int ColorControl::alphaOf(int percent)
{
    // 50 per cent gives 127.5, which rounds to 128, so alpha 128 survives the trip through per
    // cent and back.
    return qRound(std::clamp(percent, 0, 100) * 255 / 100.0);
}

void ColorControl::pick()
{
    const std::optional<QColor> chosen = CommandDialogs::instance().pickColor(
        window(), m_prompt, QColor(m_color.red(), m_color.green(), m_color.blue()));
    if (!chosen)
        return;
    QColor color(chosen->red(), chosen->green(), chosen->blue());
    // An alpha of 0 would leave the new colour invisible, so it becomes 255; any other shown alpha
    // is kept.
    color.setAlpha(m_color.alpha() == 0 ? 255 : m_color.alpha());
    emit colorPicked(color);
}
