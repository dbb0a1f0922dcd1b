/*
 * Runs the Card Size dialog: a size list (the standard size first, then one row per entry of
 * cardSizePresets(), then Custom) over width and height boxes and a unit list. A preset or
 * standard row fills the boxes with its size in its own unit and disables them; only the Custom
 * row lets them be edited. onUnitChanged converts the shown lengths when the unit changes, working
 * out the previous unit from the width box's suffix. Every change ends in showResolution, which
 * reports the picture's dots per inch on the chosen size and regrows the dialog to fit the wrapped
 * notes. chosenSize maps the current row back to a size, and gives nothing for the standard row.
 */
#include "ui/CardSizeDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Converts between the millimetres a CardSize reports and the inches the boxes may show.
constexpr double kMmPerInch = 25.4;
// Rows of the size list: the standard size, the presets, then Custom.
constexpr int kStandardRow = 0;
// Indexes into m_unit, in the order its items are added: "mm" first, then "in".
constexpr int kUnitMm = 0;
constexpr int kUnitInch = 1;

// Keyboard tracking is off, so valueChanged, and with it showResolution, fires only when an edit
// is finished rather than on each digit typed.
QDoubleSpinBox *makeLength(const QString &name)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setDecimals(2);
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

CardSizeDialog::CardSizeDialog(const std::optional<CardSize> &current, const QSize &pictureSize, QWidget *parent)
    : QDialog(parent)
    , m_pictureSize(pictureSize)
{
    setObjectName(QStringLiteral("CardSizeDialog"));
    setWindowTitle(QStringLiteral("Card Size"));

    m_preset = new QComboBox;
    m_preset->setObjectName(QStringLiteral("CardSizePreset"));
    m_preset->addItem(QStringLiteral("Standard: 140 mm wide, height from the picture"));
    for (const CardSizePreset &preset : cardSizePresets())
        m_preset->addItem(preset.name);
    m_preset->addItem(QStringLiteral("Custom"));

    m_width = makeLength(QStringLiteral("CardWidth"));
    m_height = makeLength(QStringLiteral("CardHeight"));
    m_unit = new QComboBox;
    m_unit->setObjectName(QStringLiteral("CardUnit"));
    m_unit->addItems({QStringLiteral("mm"), QStringLiteral("in")});
    auto *size = new QHBoxLayout;
    size->addWidget(m_width);
    size->addWidget(new QLabel(QStringLiteral("×")));
    size->addWidget(m_height);
    size->addWidget(m_unit);

    m_resolution = new QLabel;
    m_resolution->setObjectName(QStringLiteral("CardResolution"));
    m_resolution->setWordWrap(true);
    m_warning = new QLabel(QStringLiteral("Below %1 dpi the print will look soft: a larger picture "
                                          "or a smaller card prints sharper.")
                               .arg(kSharpPrintDotsPerInch));
    m_warning->setObjectName(QStringLiteral("SoftPrintWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #b00000;"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Size:"), m_preset);
    form->addRow(QString(), size);
    form->addRow(QStringLiteral("Resolution:"), m_resolution);
    form->addRow(QString(), m_warning);
    form->addRow(buttons);

    // With no size set yet, the boxes start from the standard size for this picture.
    const CardSize shown = current.value_or(CardSize::standardFor(pictureSize));
    // The unit is set before the values, and onUnitChanged is called by hand because no signal is
    // connected yet; it gives the boxes their range, so the lengths set next are not clamped to a
    // spin box's default range.
    m_unit->setCurrentIndex(shown.unit == CardSize::Unit::Inch ? kUnitInch : kUnitMm);
    onUnitChanged(m_unit->currentIndex());
    m_width->setValue(shown.unit == CardSize::Unit::Inch ? shown.widthMm() / kMmPerInch : shown.widthMm());
    m_height->setValue(shown.unit == CardSize::Unit::Inch ? shown.heightMm() / kMmPerInch : shown.heightMm());
    // The row is set last, and onPresetChanged is called by hand to enable or disable the boxes
    // and refill them from a preset row.
    m_preset->setCurrentIndex(rowFor(current));
    onPresetChanged(m_preset->currentIndex());

    // Connected only after the setup above, so building the dialog does not run the slots again.
    connect(m_preset, &QComboBox::currentIndexChanged, this, &CardSizeDialog::onPresetChanged);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &CardSizeDialog::onUnitChanged);
    connect(m_width, &QDoubleSpinBox::valueChanged, this, &CardSizeDialog::showResolution);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, &CardSizeDialog::showResolution);
}

// A preset matches only on equality with its size. For example, with three presets a match at
// index 1 gives row 2, and a size equal to none gives row 4 (Custom).
int CardSizeDialog::rowFor(const std::optional<CardSize> &size) const
{
    if (!size)
        return kStandardRow;
    const QList<CardSizePreset> &presets = cardSizePresets();
    for (qsizetype i = 0; i < presets.size(); ++i)
        if (presets[i].size == *size)
            return static_cast<int>(i) + 1;
    return m_preset->count() - 1;
}

std::optional<CardSize> CardSizeDialog::chosenSize() const
{
    const int row = m_preset->currentIndex();
    if (row == kStandardRow)
        return std::nullopt;
    // Rows 1 to presets.size() are presets; anything past them is Custom, read from the boxes in
    // the unit shown.
    if (row <= cardSizePresets().size())
        return cardSizePresets().at(row - 1).size;
    return m_unit->currentIndex() == kUnitInch ? CardSize::fromInches(m_width->value(), m_height->value())
                                               : CardSize::fromMillimetres(m_width->value(), m_height->value());
}

void CardSizeDialog::onPresetChanged(int row)
{
    // Only the last row, Custom, leaves the lengths editable.
    const bool custom = row == m_preset->count() - 1;
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    m_unit->setEnabled(custom);
    if (!custom) {
        // The size of the row, shown in its own unit.
        const CardSize size =
            row == kStandardRow ? CardSize::standardFor(m_pictureSize) : cardSizePresets().at(row - 1).size;
        // The unit list's signal is blocked and onUnitChanged is called directly, so it runs once
        // here. Its conversion is then overwritten by the preset's own lengths.
        const QSignalBlocker unitBlocker(m_unit);
        m_unit->setCurrentIndex(size.unit == CardSize::Unit::Inch ? kUnitInch : kUnitMm);
        onUnitChanged(m_unit->currentIndex());
        // For example, a size whose unit is inches with widthMm() of 88.9 shows 88.9 / 25.4 = 3.5.
        const double divisor = size.unit == CardSize::Unit::Inch ? kMmPerInch : 1.0;
        // The two blockers keep showResolution from running between the width and height updates;
        // it runs once at the end.
        const QSignalBlocker widthBlocker(m_width);
        const QSignalBlocker heightBlocker(m_height);
        m_width->setValue(size.widthMm() / divisor);
        m_height->setValue(size.heightMm() / divisor);
    }
    showResolution();
}

void CardSizeDialog::onUnitChanged(int row)
{
    // The lengths keep their size in the other unit.
    const bool inches = row == kUnitInch;
    // The unit list has already changed, so the unit the lengths are still in is read from the
    // suffix.
    const bool wasInches = m_width->suffix() == QStringLiteral(" in");
    // For example, 140 mm switched to inches is multiplied by 1/25.4 and shows 5.51 in; an
    // unchanged unit keeps a factor of 1.
    const double factor = inches == wasInches ? 1.0 : (inches ? 1.0 / kMmPerInch : kMmPerInch);
    // The lengths are converted before setRange, which would otherwise clamp the old values
    // against the new unit's limits.
    const double width = m_width->value() * factor;
    const double height = m_height->value() * factor;
    // The limits are in micrometres: divided by 1000 to get millimetres, then by 25.4 for inches.
    const double low = CardSize::kMinMicrometres / 1000.0 / (inches ? kMmPerInch : 1.0);
    const double high = CardSize::kMaxMicrometres / 1000.0 / (inches ? kMmPerInch : 1.0);
    for (QDoubleSpinBox *box : {m_width, m_height}) {
        const QSignalBlocker blocker(box);
        box->setSuffix(inches ? QStringLiteral(" in") : QStringLiteral(" mm"));
        box->setRange(low, high);
        box->setSingleStep(inches ? 0.1 : 1.0);
    }
    {
        // Both values are set with their signals blocked, so showResolution does not see one
        // length new and the other old.
        const QSignalBlocker widthBlocker(m_width);
        const QSignalBlocker heightBlocker(m_height);
        m_width->setValue(width);
        m_height->setValue(height);
    }
    showResolution();
}

void CardSizeDialog::showResolution()
{
    // An empty picture size has no resolution to report, so the warning is hidden too.
    if (m_pictureSize.isEmpty()) {
        m_resolution->setText(tr("Without a background picture the card is blank stock: it prints at the "
                                 "resolution that Edit ▸ Blank Stock... sets."));
        m_warning->setVisible(false);
        fitToTexts();
        return;
    }
    const CardSize size = chosenSize().value_or(CardSize::standardFor(m_pictureSize));
    const QSizeF dpi = size.dotsPerInch(m_pictureSize);
    // Each axis is rounded on its own. For example, 300.4 across and 299.6 down both round to 300,
    // so a single figure is shown; unequal results name both and say the picture is stretched.
    const long across = std::lround(dpi.width());
    const long down = std::lround(dpi.height());
    QString text = across == down
        ? QStringLiteral("%1 dpi").arg(across)
        : QStringLiteral("%1 × %2 dpi (the picture is stretched to the card's shape)").arg(across).arg(down);
    m_resolution->setText(QStringLiteral("%1 × %2 pixels on %3: %4")
                              .arg(m_pictureSize.width())
                              .arg(m_pictureSize.height())
                              .arg(size.text(), text));
    // The warning goes by the lower of the two axes.
    m_warning->setVisible(size.lowestDotsPerInch(m_pictureSize) < kSharpPrintDotsPerInch);
    fitToTexts();
}

void CardSizeDialog::fitToTexts()
{
    // The notes wrap, so their height follows their text: the dialog grows
    // (and may not be made smaller) to keep them whole and off the buttons.
    if (!layout())
        return;
    // activate() brings the layout up to date with the new label texts before the height is
    // measured at the current width.
    layout()->activate();
    const int needed = layout()->totalHeightForWidth(width());
    setMinimumHeight(needed);
    if (height() < needed)
        resize(width(), needed);
}
