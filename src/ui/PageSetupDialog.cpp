#include "ui/PageSetupDialog.h"

#include "core/sending/AddressBook.h"
#include "render/PageLayout.h"
#include "ui/LabelSheetEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

namespace {

QDoubleSpinBox *makeMillimetres(const QString &name, double low, double high, double value)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(low, high);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

QHBoxLayout *pair(QWidget *first, QWidget *second, const QString &between)
{
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(new QLabel(between));
    row->addWidget(second);
    return row;
}

// The sheet items come first in the order of PageSetup::Sheet, then the
// label sheets.
constexpr int kFirstLabelItem = static_cast<int>(PageSetup::Sheet::Labels);

int sheetIndex(const PageSetup &page)
{
    if (page.sheet != PageSetup::Sheet::Labels)
        return static_cast<int>(page.sheet);
    const QList<LabelSheet> &presets = LabelSheet::presets();
    for (qsizetype i = 0; i < presets.size(); ++i) {
        if (presets[i].name == page.labels.name)
            return kFirstLabelItem + static_cast<int>(i);
    }
    return kFirstLabelItem + static_cast<int>(presets.size());
}

} // namespace

PageSetupDialog::PageSetupDialog(const PrintSettings &current, const CardSize &cardSize, QWidget *parent)
    : QDialog(parent)
    , m_cardSize(cardSize)
    , m_printer(QPrinterInfo::defaultPrinterName())
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("Page Setup"));
    const PageSetup &page = current.page;

    m_sheet = new QComboBox;
    m_sheet->setObjectName(QStringLiteral("PageSheet"));
    m_sheet->addItems({QStringLiteral("One card per page, the size of the card"), QStringLiteral("A4"),
                       QStringLiteral("Letter"), QStringLiteral("Custom sheet")});
    for (const LabelSheet &labels : LabelSheet::presets())
        m_sheet->addItem(tr("Labels: %1").arg(labels.description()), labels.name);
    m_sheet->addItem(tr("Labels: a sheet I measured"), QString());
    m_sheet->setCurrentIndex(sheetIndex(page));
    m_labels = new LabelSheetEditor;
    m_labels->setSheet(page.labels);
    m_calibrationAcross =
        makeMillimetres(QStringLiteral("CalibrationAcross"), -50, 50, current.calibrations.value(m_printer).x());
    m_calibrationDown =
        makeMillimetres(QStringLiteral("CalibrationDown"), -50, 50, current.calibrations.value(m_printer).y());
    m_calibrations = current.calibrations;
    m_returnAddress = new QPlainTextEdit(current.returnAddress.join(u'\n'));
    m_returnAddress->setObjectName(QStringLiteral("ReturnAddress"));
    m_returnAddress->setTabChangesFocus(true);
    m_returnAddress->setMaximumHeight(m_returnAddress->fontMetrics().lineSpacing() * 5);
    m_sheetWidth = makeMillimetres(QStringLiteral("SheetWidth"), 10, 2000, page.customSheetMm.width());
    m_sheetHeight = makeMillimetres(QStringLiteral("SheetHeight"), 10, 2000, page.customSheetMm.height());
    m_margin = makeMillimetres(QStringLiteral("PageMargin"), 0, 100, page.marginMm);
    m_gap = makeMillimetres(QStringLiteral("PageGap"), 0, 100, page.gapMm);
    m_cutMarks = new QCheckBox(QStringLiteral("Cut marks"));
    m_cutMarks->setObjectName(QStringLiteral("CutMarks"));
    m_cutMarks->setChecked(page.cutMarks);
    m_offsetAcross = makeMillimetres(QStringLiteral("OffsetAcross"), -50, 50, page.offsetMm.x());
    m_offsetDown = makeMillimetres(QStringLiteral("OffsetDown"), -50, 50, page.offsetMm.y());
    m_firstPosition = new QSpinBox;
    m_firstPosition->setObjectName(QStringLiteral("FirstPosition"));
    m_firstPosition->setRange(1, PrintSettings::kMaxCards);
    m_firstPosition->setValue(page.firstPosition + 1);
    m_cards = new QSpinBox;
    m_cards->setObjectName(QStringLiteral("CardCount"));
    m_cards->setRange(1, PrintSettings::kMaxCards);
    m_cards->setValue(current.cards);
    auto *fill = new QPushButton(QStringLiteral("Fill the Sheet"));
    fill->setObjectName(QStringLiteral("FillSheet"));
    fill->setAutoDefault(false);
    auto *cardsRow = new QHBoxLayout;
    cardsRow->addWidget(m_cards);
    cardsRow->addWidget(fill);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("LayoutSummary"));
    m_summary->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Card:"), new QLabel(cardSize.text()));
    form->addRow(QStringLiteral("Sheet:"), m_sheet);
    form->addRow(QStringLiteral("Sheet size:"), pair(m_sheetWidth, m_sheetHeight, QStringLiteral("×")));
    form->addRow(QStringLiteral("Margins:"), m_margin);
    form->addRow(QStringLiteral("Gap between cards:"), m_gap);
    form->addRow(QString(), m_cutMarks);
    form->addRow(tr("Label sheet:"), m_labels);
    form->addRow(QStringLiteral("Printer offset:"), pair(m_offsetAcross, m_offsetDown, QStringLiteral("across, down")));
    form->addRow(m_printer.isEmpty() ? tr("Calibration of this printer:") : tr("Calibration of “%1”:").arg(m_printer),
                 pair(m_calibrationAcross, m_calibrationDown, tr("across, down")));
    form->addRow(QStringLiteral("Start at place:"), m_firstPosition);
    form->addRow(tr("Return address on envelopes:"), m_returnAddress);
    form->addRow(QStringLiteral("Cards to print:"), cardsRow);
    form->addRow(QString(), m_summary);
    form->addRow(buttons);

    connect(m_sheet, &QComboBox::currentIndexChanged, this, &PageSetupDialog::showLayout);
    connect(m_labels, &LabelSheetEditor::changed, this, &PageSetupDialog::showLayout);
    for (QDoubleSpinBox *box : {m_sheetWidth, m_sheetHeight, m_margin, m_gap, m_offsetAcross, m_offsetDown})
        connect(box, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::showLayout);
    connect(m_firstPosition, &QSpinBox::valueChanged, this, &PageSetupDialog::showLayout);
    connect(m_cards, &QSpinBox::valueChanged, this, &PageSetupDialog::showLayout);
    connect(fill, &QPushButton::clicked, this, &PageSetupDialog::fillSheet);
    showLayout();
}

PrintSettings PageSetupDialog::settings() const
{
    PrintSettings settings;
    PageSetup &page = settings.page;
    const int index = m_sheet->currentIndex();
    page.sheet = index < kFirstLabelItem ? static_cast<PageSetup::Sheet>(index) : PageSetup::Sheet::Labels;
    const LabelSheet *preset = LabelSheet::preset(m_sheet->currentData().toString());
    page.labels = preset && index >= kFirstLabelItem ? *preset : m_labels->sheet();
    page.customSheetMm = QSizeF(m_sheetWidth->value(), m_sheetHeight->value());
    page.marginMm = m_margin->value();
    page.gapMm = m_gap->value();
    page.cutMarks = m_cutMarks->isChecked();
    page.offsetMm = QPointF(m_offsetAcross->value(), m_offsetDown->value());
    page.firstPosition = m_firstPosition->value() - 1;
    settings.cards = m_cards->value();
    settings.calibrations = m_calibrations;
    settings.returnAddress = addressLines(m_returnAddress->toPlainText());
    settings.calibrations.insert(m_printer, QPointF(m_calibrationAcross->value(), m_calibrationDown->value()));
    if (settings.calibrations.value(m_printer).isNull())
        settings.calibrations.remove(m_printer);
    return settings;
}

void PageSetupDialog::fillSheet()
{
    const PageLayout layout(settings().page, m_cardSize.sizeMm());
    if (layout.fits())
        m_cards->setValue(layout.cardsPerPage() - layout.firstPlace());
}

void PageSetupDialog::showLayout()
{
    const PrintSettings chosen = settings();
    const PageLayout layout(chosen.page, m_cardSize.sizeMm());
    const bool sheetOfCards = chosen.page.sheet != PageSetup::Sheet::Card;
    const bool custom = chosen.page.sheet == PageSetup::Sheet::Custom;
    const bool labels = chosen.page.sheet == PageSetup::Sheet::Labels;
    m_sheetWidth->setEnabled(custom);
    m_sheetHeight->setEnabled(custom);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_margin, m_gap, m_cutMarks})
        widget->setEnabled(sheetOfCards && !labels);
    m_firstPosition->setEnabled(sheetOfCards);
    m_labels->setVisible(labels);
    m_labels->setEnabled(labels && chosen.page.labels.name.isEmpty());
    if (labels && !chosen.page.labels.name.isEmpty()) {
        const QSignalBlocker block(m_labels);
        m_labels->setSheet(chosen.page.labels);
    }
    if (!layout.fits()) {
        m_summary->setText(labels ? tr("These labels do not lie on the paper side by side: check the numbers.")
                                  : QStringLiteral("The card does not fit on this sheet inside its margins."));
        return;
    }
    m_firstPosition->setMaximum(layout.cardsPerPage());
    const int pages = layout.pageCount(chosen.cards);
    const QString pagesText = pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
    if (labels) {
        m_summary->setText(tr("%1 labels per sheet, one card on each, from label %2; %3.")
                               .arg(layout.cardsPerPage())
                               .arg(layout.firstPlace() + 1)
                               .arg(pagesText));
        return;
    }
    if (!sheetOfCards) {
        m_summary->setText(QStringLiteral("Each card on its own %1 page; %2.").arg(m_cardSize.text(), pagesText));
        return;
    }
    m_summary->setText(
        QStringLiteral("%1 cards per sheet: %2 across, %3 down, %4; %5.")
            .arg(layout.cardsPerPage())
            .arg(layout.columns())
            .arg(layout.rows())
            .arg(layout.isLandscape() ? QStringLiteral("landscape") : QStringLiteral("portrait"), pagesText));
}
