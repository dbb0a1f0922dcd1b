/*
 * Builds the dialog from the last request and reads its widgets back into a new request. The
 * button groups use the enum values as ids, so request() casts checkedId() straight back to Scope,
 * Kind and Target. updateEnabling greys out the envelope size unless envelopes are chosen, and the
 * PDF path row unless a PDF is the target. accept() refuses a PDF target that has no path.
 */
#include "ui/log/DirectMailDialog.h"

#include "render/EnvelopeSize.h"
#include "ui/PrintSettings.h"
#include "ui/log/ChoiceWidgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Scope = DirectMailRequest::Scope;
using Target = DirectMailRequest::Target;
using Kind = DirectMailLayout::Kind;
using ChoiceWidgets::addChoice;
using ChoiceWidgets::withChooser;

QString labelSheetText()
{
    // Read fresh from the saved print settings each time the dialog is built.
    const PageSetup page = PrintSettings::load().page;
    // Without a label sheet in Page Setup, the text names the default LabelSheet starting from
    // label 1.
    if (page.sheet != PageSetup::Sheet::Labels)
        return DirectMailDialog::tr("Page Setup has no label sheet: %1 from label 1").arg(LabelSheet().description());
    // firstPosition counts from 0 but is shown counting from 1: position 2 reads as label 3.
    return DirectMailDialog::tr("%1, from label %2").arg(page.labels.description()).arg(page.firstPosition + 1);
}

} // namespace

DirectMailDialog::DirectMailDialog(const DirectMailRequest &last, qsizetype shownCards, qsizetype selectedQsos,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DirectMailDialog"));
    setWindowTitle(tr("Address Labels and Envelopes"));
    auto *layout = new QVBoxLayout(this);

    m_scope = new QButtonGroup(this);
    // The last scope's enum value is passed as the id to check, and the box honours it only while
    // some QSOs are selected.
    layout->addWidget(ChoiceWidgets::cardScopeBox(m_scope, tr("Addresses of"), QStringLiteral("DirectMail"), shownCards,
                                                  selectedQsos, int(last.scope)));

    auto *on = new QGroupBox(tr("Printed on"));
    auto *onLayout = new QVBoxLayout(on);
    m_kind = new QButtonGroup(this);
    addChoice(m_kind, onLayout, QStringLiteral("DirectMailLabels"), tr("Labels: %1").arg(labelSheetText()),
              int(Kind::Labels));
    addChoice(m_kind, onLayout, QStringLiteral("DirectMailEnvelopes"), tr("Envelopes"), int(Kind::Envelopes));
    m_envelope = new QComboBox;
    m_envelope->setObjectName(QStringLiteral("DirectMailEnvelope"));
    for (const EnvelopeSize &envelope : EnvelopeSize::all())
        m_envelope->addItem(
            tr("%1 (%2 × %3 mm)").arg(envelope.name).arg(envelope.sizeMm.width()).arg(envelope.sizeMm.height()),
            envelope.name);
    // An envelope name missing from the list gives -1, so the first size is chosen instead.
    m_envelope->setCurrentIndex(std::max(0, m_envelope->findData(last.envelope)));
    onLayout->addWidget(m_envelope);
    m_kind->button(int(last.kind))->setChecked(true);
    layout->addWidget(on);

    auto *form = new QFormLayout;
    m_addressBook = new QLineEdit(QDir::toNativeSeparators(last.addressBook));
    m_addressBook->setObjectName(QStringLiteral("DirectMailAddressBook"));
    m_addressBook->setPlaceholderText(tr("None: only the log's ADDRESS"));
    form->addRow(tr("Address book:"), withChooser(m_addressBook, [this] {
                     return QFileDialog::getOpenFileName(this, tr("Address Book"), m_addressBook->text(),
                                                         tr("CSV (*.csv);;All files (*)"));
                 }));
    layout->addLayout(form);

    auto *where = new QGroupBox(tr("Into"));
    auto *whereLayout = new QVBoxLayout(where);
    m_target = new QButtonGroup(this);
    addChoice(m_target, whereLayout, QStringLiteral("DirectMailPdf"), tr("A PDF"), int(Target::Pdf));
    m_pdfPath = new QLineEdit(QDir::toNativeSeparators(last.pdfPath));
    m_pdfPath->setObjectName(QStringLiteral("DirectMailPdfPath"));
    whereLayout->addWidget(withChooser(m_pdfPath, [this] {
        return QFileDialog::getSaveFileName(this, tr("Save PDF"), m_pdfPath->text(), tr("PDF (*.pdf)"));
    }));
    addChoice(m_target, whereLayout, QStringLiteral("DirectMailPrinter"), tr("The printer"), int(Target::Printer));
    m_target->button(int(last.target))->setChecked(true);
    layout->addWidget(where);

    m_problem = ChoiceWidgets::addProblemAndButtons(this, layout, QStringLiteral("DirectMailProblem"), tr("Print"));

    connect(m_kind, &QButtonGroup::idToggled, this, &DirectMailDialog::updateEnabling);
    connect(m_target, &QButtonGroup::idToggled, this, &DirectMailDialog::updateEnabling);
    updateEnabling();
}

void DirectMailDialog::updateEnabling()
{
    m_envelope->setEnabled(Kind(m_kind->checkedId()) == Kind::Envelopes);
    // The whole row, the edit and its Choose button, is disabled through the chooser's wrapper
    // widget.
    m_pdfPath->parentWidget()->setEnabled(Target(m_target->checkedId()) == Target::Pdf);
    // Any problem shown is cleared as soon as a choice changes.
    m_problem->clear();
}

DirectMailRequest DirectMailDialog::request() const
{
    DirectMailRequest request;
    request.scope = Scope(m_scope->checkedId());
    request.kind = Kind(m_kind->checkedId());
    request.envelope = m_envelope->currentData().toString();
    // Paths are trimmed and turned from native separators back to '/'.
    request.addressBook = QDir::fromNativeSeparators(m_addressBook->text().trimmed());
    request.target = Target(m_target->checkedId());
    request.pdfPath = QDir::fromNativeSeparators(m_pdfPath->text().trimmed());
    return request;
}

void DirectMailDialog::accept()
{
    // The dialog stays open with the message until a path is given or another choice clears it.
    if (request().target == Target::Pdf && request().pdfPath.isEmpty()) {
        m_problem->setText(tr("Choose the PDF file."));
        return;
    }
    QDialog::accept();
}
