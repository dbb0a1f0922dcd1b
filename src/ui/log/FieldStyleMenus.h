#pragma once

#include <QObject>

class CardDocument;
class QActionGroup;
class QWidget;
struct MenuActions;

// Log ▸ Date Format and Log ▸ Slashed Zeros in Calls: how the design prints
// its QSOs' fields. The items show the document's field style and change it,
// an undo step each.
class FieldStyleMenus : public QObject
{
    Q_OBJECT
public:
    FieldStyleMenus(CardDocument *document, const MenuActions &actions, QWidget *window);

private:
    void showStyle();

    CardDocument *m_document;
    const MenuActions &m_actions;
    QActionGroup *m_dateFormats;
};
