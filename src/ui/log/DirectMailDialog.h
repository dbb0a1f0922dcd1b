#pragma once

#include "ui/log/DirectMailRequest.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

// Log ▸ Address Labels and Envelopes...: the addresses of which cards, on
// the labels of Page Setup's label sheet or on envelopes, the address book
// for the calls whose QSOs give none, and where the pages go.
class DirectMailDialog : public QDialog
{
    Q_OBJECT
public:
    DirectMailDialog(const DirectMailRequest &last, qsizetype shownCards, qsizetype selectedQsos,
                     QWidget *parent = nullptr);

    DirectMailRequest request() const;
    void accept() override;

private:
    void updateEnabling();

    QButtonGroup *m_scope = nullptr;
    QButtonGroup *m_kind = nullptr;
    QComboBox *m_envelope = nullptr;
    QLineEdit *m_addressBook = nullptr;
    QButtonGroup *m_target = nullptr;
    QLineEdit *m_pdfPath = nullptr;
    QLabel *m_problem = nullptr;
};
