/*
 * Fills the date format submenu from the table of formats and links it and the slashed zero item
 * to the document's field style. Each trigger copies the current style, changes one member and
 * hands the copy to setFieldStyle. showStyle then sets the checks from the document whenever the
 * style changes or the design is reset.
 */
#include "ui/log/FieldStyleMenus.h"

#include "core/CardDocument.h"
#include "ui/MenuActions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

struct DateFormatRow
{
    FieldStyle::DateFormat format;
    const char *name; // the action's objectName
};

// The menu follows the order of this table, and each row's name becomes the action's objectName.
constexpr DateFormatRow kDateFormats[] = {
    {FieldStyle::DateFormat::Iso, "LogDateFormat_Iso"},
    {FieldStyle::DateFormat::DayMonthYearDots, "LogDateFormat_DayMonthYearDots"},
    {FieldStyle::DateFormat::DayMonthYearSlashes, "LogDateFormat_DayMonthYearSlashes"},
    {FieldStyle::DateFormat::MonthDayYearSlashes, "LogDateFormat_MonthDayYearSlashes"},
    {FieldStyle::DateFormat::DayMonthName, "LogDateFormat_DayMonthName"},
};

} // namespace

FieldStyleMenus::FieldStyleMenus(CardDocument *document, const MenuActions &actions, QWidget *window)
    : QObject(window)
    , m_document(document)
    , m_actions(actions)
    , m_dateFormats(new QActionGroup(this))
{
    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("LogDateFormatMenu"));
    actions.logDateFormat->setMenu(menu);
    for (const DateFormatRow &row : kDateFormats) {
        // The caption is an example date in that format, not the format's name.
        QString text = FieldStyle::example(row.format);
        if (row.format == FieldStyle::DateFormat::Iso)
            text = tr("%1 (ISO, the default)").arg(text);
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setCheckable(true);
        // The format is stored as data, so showStyle can find which action to check.
        action->setData(static_cast<int>(row.format));
        // The exclusive group keeps only one date format checked at a time.
        m_dateFormats->addAction(action);
        connect(action, &QAction::triggered, this, [this, format = row.format] {
            FieldStyle style = m_document->design().fieldStyle;
            style.dateFormat = format;
            m_document->setFieldStyle(style);
        });
    }
    actions.logSlashedZeros->setCheckable(true);
    actions.logSlashedZeros->setStatusTip(tr("Print every 0 in a call as Ø"));
    connect(actions.logSlashedZeros, &QAction::triggered, this, [this](bool on) {
        FieldStyle style = m_document->design().fieldStyle;
        style.slashedZero = on;
        m_document->setFieldStyle(style);
    });
    connect(document, &CardDocument::fieldStyleChanged, this, &FieldStyleMenus::showStyle);
    connect(document, &CardDocument::designReset, this, &FieldStyleMenus::showStyle);
    // Called once now, so the items show the document's style before any change.
    showStyle();
}

void FieldStyleMenus::showStyle()
{
    const FieldStyle &style = m_document->design().fieldStyle;
    for (QAction *action : m_dateFormats->actions())
        action->setChecked(action->data().toInt() == static_cast<int>(style.dateFormat));
    m_actions.logSlashedZeros->setChecked(style.slashedZero);
}
