#include "ui/PaperDialogs.h"

#include "ui/BlankStockDialog.h"
#include "ui/CardSizeDialog.h"
#include "ui/PageSetupDialog.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

class QtPaperDialogs final : public PaperDialogs
{
public:
    std::optional<std::optional<CardSize>> chooseCardSize(QWidget *parent, const std::optional<CardSize> &current,
                                                          const QSize &pictureSize) override
    {
        CardSizeDialog dialog(current, pictureSize, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.chosenSize();
    }

    std::optional<std::pair<CardSize, BlankStock>> chooseBlankStock(QWidget *parent, const CardSize &current,
                                                                    const BlankStock &blank, bool hasPicture) override
    {
        BlankStockDialog dialog(current, blank, hasPicture, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return std::pair(dialog.chosenSize(), dialog.chosenBlank());
    }

    std::optional<PrintSettings> editPageSetup(QWidget *parent, const PrintSettings &current,
                                               const CardSize &cardSize) override
    {
        PageSetupDialog dialog(current, cardSize, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.settings();
    }

    bool choosePrinter(QWidget *parent, QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialog.exec() == QDialog::Accepted;
    }

    void showPreview(QWidget *parent, QPrinter &printer, const std::function<void(QPrinter *)> &paint) override
    {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
        dialog.resize(900, 700);
        dialog.exec();
    }
};

PaperDialogs *g_dialogs = nullptr;

} // namespace

PaperDialogs &PaperDialogs::instance()
{
    static QtPaperDialogs qtDialogs;
    return g_dialogs ? *g_dialogs : qtDialogs;
}

void PaperDialogs::setInstance(PaperDialogs *dialogs)
{
    g_dialogs = dialogs;
}
