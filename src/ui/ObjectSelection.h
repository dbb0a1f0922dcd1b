#pragma once

#include "core/objects/ObjectKind.h"

#include <QObject>

// Which object of a window is current (selected), of any kind: shared by
// the object list, the property panel and the canvas of one window. It is
// view state, not part of the design.
class ObjectSelection : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The current object; a null ref when none is.
    ObjectRef current() const { return m_current; }
    void setCurrent(ObjectRef ref)
    {
        if (ref.isNull())
            ref = ObjectRef{};
        if (ref == m_current)
            return;
        m_current = ref;
        emit currentChanged(ref);
    }

    // The current text object's index; -1 when no text is current.
    qint64 currentObjectNum() const { return m_current.kind == ObjectKind::Text ? m_current.index : -1; }
    void setCurrentObjectNum(qint64 index) { setCurrent(ObjectRef::text(index)); }

signals:
    void currentChanged(ObjectRef ref);

private:
    ObjectRef m_current;
};
