#include "ui/BlankStockDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The first row of the size list keeps the card's size as it is.
constexpr int kCurrentSizeRow = 0;

QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

BlankStockDialog::BlankStockDialog(const CardSize &current, const BlankStock &blank, bool hasPicture, QWidget *parent)
    : QDialog(parent)
    , m_current(current)
    , m_fill(blank.fillColor())
{
    setObjectName(QStringLiteral("BlankStockDialog"));
    setWindowTitle(tr("Blank Stock"));

    m_size = new QComboBox;
    m_size->setObjectName(QStringLiteral("BlankStockSize"));
    m_size->addItem(tr("As set in Card Size: %1").arg(current.text()));
    for (const CardSizePreset &preset : cardSizePresets())
        m_size->addItem(preset.name);

    m_resolution = new QSpinBox;
    m_resolution->setObjectName(QStringLiteral("BlankStockResolution"));
    m_resolution->setRange(BlankStock::kMinDotsPerInch, BlankStock::kMaxDotsPerInch);
    m_resolution->setSuffix(tr(" dpi"));
    m_resolution->setValue(blank.dotsPerInch);

    m_fillButton = new QPushButton(tr("Choose..."));
    m_fillButton->setObjectName(QStringLiteral("BlankStockFill"));
    m_fillButton->setIcon(swatch(m_fill));

    m_pixels = new QLabel;
    m_pixels->setObjectName(QStringLiteral("BlankStockPixels"));
    m_pixels->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    auto *intro = new QLabel(tr("Print the design on blank cards or sticky labels: no background picture, "
                                "the texts on a plain card of this size."));
    intro->setWordWrap(true);
    form->addRow(intro);
    form->addRow(tr("Size:"), m_size);
    form->addRow(tr("Resolution:"), m_resolution);
    form->addRow(tr("Fill colour:"), m_fillButton);
    form->addRow(QString(), m_pixels);
    if (hasPicture) {
        auto *warning = new QLabel(tr("The background picture is taken away; Undo brings it back."));
        warning->setObjectName(QStringLiteral("BlankStockRemovesPicture"));
        warning->setWordWrap(true);
        form->addRow(warning);
    }
    form->addRow(buttons);

    connect(m_size, &QComboBox::currentIndexChanged, this, &BlankStockDialog::showPixels);
    connect(m_resolution, &QSpinBox::valueChanged, this, &BlankStockDialog::showPixels);
    connect(m_fillButton, &QPushButton::clicked, this, &BlankStockDialog::chooseFill);
    showPixels();
}

CardSize BlankStockDialog::chosenSize() const
{
    const int row = m_size->currentIndex();
    return row == kCurrentSizeRow ? m_current : cardSizePresets().at(row - 1).size;
}

BlankStock BlankStockDialog::chosenBlank() const
{
    return BlankStock{m_resolution->value(), m_fill.rgb()};
}

void BlankStockDialog::chooseFill()
{
    const QColor chosen = QColorDialog::getColor(m_fill, this, tr("Fill Colour"));
    if (!chosen.isValid())
        return;
    m_fill = chosen;
    m_fillButton->setIcon(swatch(m_fill));
}

void BlankStockDialog::showPixels()
{
    const QSize pixels = chosenBlank().pixelsFor(chosenSize());
    m_pixels->setText(tr("%1 × %2 pixels on %3").arg(pixels.width()).arg(pixels.height()).arg(chosenSize().text()));
}
