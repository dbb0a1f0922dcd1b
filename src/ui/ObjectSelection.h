#pragma once

#include <QObject>

// Which text object of a window is current (selected): shared by the object
// list, the property panel and the canvas of one window. It is view state,
// not part of the design.
class ObjectSelection : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    qint64 currentObjectNum() const { return m_currentObjectNum; }
    void setCurrentObjectNum(qint64 index)
    {
        if (index == m_currentObjectNum)
            return;
        m_currentObjectNum = index;
        emit currentChanged(index);
    }

signals:
    void currentChanged(qint64 index);

private:
    qint64 m_currentObjectNum = -1;
};
