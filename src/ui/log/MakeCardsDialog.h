#pragma once

#include "ui/log/MakeCardsRequest.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Log ▸ Make Cards...: which cards (the QSOs shown or the selected ones) and
// where they go (pictures in a folder, one PDF, the printer), laid out on
// paper as Page Setup says.
class MakeCardsDialog : public QDialog
{
    Q_OBJECT
public:
    MakeCardsDialog(const MakeCardsRequest &last, qsizetype shownCards, qsizetype selectedQsos,
                    QWidget *parent = nullptr);

    MakeCardsRequest request() const;

    void accept() override;

private:
    // The route of cards whose log names none, the countries without a
    // bureau, and the bureau summary's CSV file.
    QGroupBox *sendingBox(const MakeCardsRequest &last);
    void updateEnabling();
    QString problem() const;

    QButtonGroup *m_scope = nullptr;
    QButtonGroup *m_target = nullptr;
    QLineEdit *m_folder = nullptr;
    QComboBox *m_format = nullptr;
    QLineEdit *m_names = nullptr;
    QLineEdit *m_pdfPath = nullptr;
    QComboBox *m_via = nullptr;
    QComboBox *m_defaultRoute = nullptr;
    QCheckBox *m_includeNoBureau = nullptr;
    QLineEdit *m_summaryCsv = nullptr;
    QLabel *m_paper = nullptr;
    QLabel *m_problem = nullptr;
};
