#include "ui/log/MakeCardsDialog.h"

#include "ui/PrintSettings.h"
#include "ui/log/ChoiceWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Scope = MakeCardsRequest::Scope;
using Target = MakeCardsRequest::Target;
using ChoiceWidgets::addChoice;
using ChoiceWidgets::withChooser;

QString sheetText(const PrintSettings &settings)
{
    switch (settings.page.sheet) {
    case PageSetup::Sheet::Card: return QStringLiteral("one card per page");
    case PageSetup::Sheet::A4: return QStringLiteral("as many cards as fit on A4");
    case PageSetup::Sheet::Letter: return QStringLiteral("as many cards as fit on Letter");
    case PageSetup::Sheet::Labels:
        return MakeCardsDialog::tr("a card on each label of %1, from label %2")
            .arg(settings.page.labels.name.isEmpty() ? MakeCardsDialog::tr("the label sheet")
                                                     : settings.page.labels.name)
            .arg(settings.page.firstPosition + 1);
    case PageSetup::Sheet::Custom: break;
    }
    return QStringLiteral("as many cards as fit on %1 × %2 mm")
        .arg(settings.page.customSheetMm.width())
        .arg(settings.page.customSheetMm.height());
}

} // namespace

MakeCardsDialog::MakeCardsDialog(const MakeCardsRequest &last, qsizetype shownCards, qsizetype selectedQsos,
                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MakeCardsDialog"));
    setWindowTitle(QStringLiteral("Make Cards"));
    auto *layout = new QVBoxLayout(this);

    m_scope = new QButtonGroup(this);
    layout->addWidget(ChoiceWidgets::cardScopeBox(m_scope, QStringLiteral("Cards"), QStringLiteral("MakeCards"),
                                                  shownCards, selectedQsos, int(last.scope)));

    auto *where = new QGroupBox(QStringLiteral("Make them as"));
    auto *whereLayout = new QVBoxLayout(where);
    m_target = new QButtonGroup(this);
    addChoice(m_target, whereLayout, QStringLiteral("MakeCardsPictures"), QStringLiteral("Pictures in a folder"),
              int(Target::Pictures));
    auto *pictureForm = new QFormLayout;
    pictureForm->setContentsMargins(24, 0, 0, 0);
    m_folder = new QLineEdit(QDir::toNativeSeparators(last.folder));
    m_folder->setObjectName(QStringLiteral("MakeCardsFolder"));
    pictureForm->addRow(QStringLiteral("Folder:"), withChooser(m_folder, [this] {
                            return QFileDialog::getExistingDirectory(this, QStringLiteral("Folder for the Cards"),
                                                                     m_folder->text());
                        }));
    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("MakeCardsFormat"));
    m_format->addItem(QStringLiteral("JPEG"), int(ExportFormat::Jpeg));
    m_format->addItem(QStringLiteral("PNG"), int(ExportFormat::Png));
    m_format->addItem(QStringLiteral("GIF"), int(ExportFormat::Gif));
    m_format->setCurrentIndex(m_format->findData(int(last.format)));
    pictureForm->addRow(QStringLiteral("Format:"), m_format);
    m_names = new QLineEdit(last.namePattern);
    m_names->setObjectName(QStringLiteral("MakeCardsNames"));
    m_names->setToolTip(QStringLiteral("{num} {call} {station} {date} {band} {mode} {n}"));
    pictureForm->addRow(QStringLiteral("File names:"), m_names);
    whereLayout->addLayout(pictureForm);

    addChoice(m_target, whereLayout, QStringLiteral("MakeCardsPdf"), QStringLiteral("One PDF"), int(Target::Pdf));
    auto *pdfForm = new QFormLayout;
    pdfForm->setContentsMargins(24, 0, 0, 0);
    m_pdfPath = new QLineEdit(QDir::toNativeSeparators(last.pdfPath));
    m_pdfPath->setObjectName(QStringLiteral("MakeCardsPdfPath"));
    pdfForm->addRow(QStringLiteral("File:"), withChooser(m_pdfPath, [this] {
                        return QFileDialog::getSaveFileName(this, QStringLiteral("Save PDF"), m_pdfPath->text(),
                                                            QStringLiteral("PDF (*.pdf)"));
                    }));
    whereLayout->addLayout(pdfForm);
    addChoice(m_target, whereLayout, QStringLiteral("MakeCardsPrinter"), QStringLiteral("The printer"),
              int(Target::Printer));
    m_paper = new QLabel(QStringLiteral("On paper: %1 (File ▸ Page Setup...).").arg(sheetText(PrintSettings::load())));
    m_paper->setContentsMargins(24, 0, 0, 0);
    whereLayout->addWidget(m_paper);
    m_target->button(int(last.target))->setChecked(true);
    layout->addWidget(where);

    auto *marking = new QFormLayout;
    m_via = new QComboBox;
    m_via->setObjectName(QStringLiteral("MakeCardsVia"));
    m_via->addItem(QStringLiteral("Not recorded"), QString());
    m_via->addItem(QStringLiteral("Bureau"), QStringLiteral("B"));
    m_via->addItem(QStringLiteral("Direct"), QStringLiteral("D"));
    m_via->addItem(QStringLiteral("Electronic"), QStringLiteral("E"));
    m_via->addItem(QStringLiteral("Manager"), QStringLiteral("M"));
    m_via->setCurrentIndex(std::max(0, m_via->findData(last.via)));
    marking->addRow(QStringLiteral("Sent via:"), m_via);
    layout->addLayout(marking);
    layout->addWidget(sendingBox(last));

    m_problem = ChoiceWidgets::addProblemAndButtons(this, layout, QStringLiteral("MakeCardsProblem"),
                                                    QStringLiteral("Make Cards"));

    connect(m_target, &QButtonGroup::idToggled, this, &MakeCardsDialog::updateEnabling);
    updateEnabling();
}

QGroupBox *MakeCardsDialog::sendingBox(const MakeCardsRequest &last)
{
    auto *box = new QGroupBox(tr("Sending"));
    auto *form = new QFormLayout(box);
    m_defaultRoute = new QComboBox;
    m_defaultRoute->setObjectName(QStringLiteral("MakeCardsDefaultRoute"));
    m_defaultRoute->addItem(tr("Bureau"), QStringLiteral("B"));
    m_defaultRoute->addItem(tr("Direct"), QStringLiteral("D"));
    m_defaultRoute->addItem(tr("Electronic"), QStringLiteral("E"));
    m_defaultRoute->setCurrentIndex(std::max(0, m_defaultRoute->findData(last.defaultRoute)));
    m_defaultRoute->setToolTip(tr("The route of cards whose QSOs have no QSL_SENT_VIA"));
    form->addRow(tr("Route when the log names none:"), m_defaultRoute);
    m_includeNoBureau = new QCheckBox(tr("Include cards for countries without a bureau"));
    m_includeNoBureau->setObjectName(QStringLiteral("MakeCardsIncludeNoBureau"));
    m_includeNoBureau->setChecked(last.includeNoBureau);
    form->addRow(m_includeNoBureau);
    m_summaryCsv = new QLineEdit(QDir::toNativeSeparators(last.summaryCsv));
    m_summaryCsv->setObjectName(QStringLiteral("MakeCardsSummaryCsv"));
    m_summaryCsv->setPlaceholderText(tr("Not written"));
    form->addRow(tr("Bureau summary as CSV:"), withChooser(m_summaryCsv, [this] {
                     return QFileDialog::getSaveFileName(this, tr("Save the Bureau Summary"), m_summaryCsv->text(),
                                                         tr("CSV (*.csv)"));
                 }));
    return box;
}

void MakeCardsDialog::updateEnabling()
{
    const auto target = Target(m_target->checkedId());
    m_folder->parentWidget()->setEnabled(target == Target::Pictures);
    m_format->setEnabled(target == Target::Pictures);
    m_names->setEnabled(target == Target::Pictures);
    m_pdfPath->parentWidget()->setEnabled(target == Target::Pdf);
    m_paper->setEnabled(target != Target::Pictures);
    m_problem->clear();
}

MakeCardsRequest MakeCardsDialog::request() const
{
    MakeCardsRequest request;
    request.scope = Scope(m_scope->checkedId());
    request.target = Target(m_target->checkedId());
    request.folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    request.format = ExportFormat(m_format->currentData().toInt());
    request.namePattern = m_names->text();
    request.pdfPath = QDir::fromNativeSeparators(m_pdfPath->text().trimmed());
    request.via = m_via->currentData().toString();
    request.defaultRoute = m_defaultRoute->currentData().toString();
    request.includeNoBureau = m_includeNoBureau->isChecked();
    request.summaryCsv = QDir::fromNativeSeparators(m_summaryCsv->text().trimmed());
    return request;
}

QString MakeCardsDialog::problem() const
{
    const MakeCardsRequest chosen = request();
    if (chosen.target == Target::Pictures && chosen.folder.isEmpty())
        return QStringLiteral("Choose the folder for the pictures.");
    if (chosen.target == Target::Pictures)
        return CardFileNames::patternProblem(chosen.namePattern);
    if (chosen.target == Target::Pdf && chosen.pdfPath.isEmpty())
        return QStringLiteral("Choose the PDF file.");
    return QString();
}

void MakeCardsDialog::accept()
{
    const QString why = problem();
    if (!why.isEmpty()) {
        m_problem->setText(why);
        return;
    }
    QDialog::accept();
}
