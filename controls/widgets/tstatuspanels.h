#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/widgets/tstatuspanel.h>

#include <QList>
#include <QObject>

// The panels of a status bar in order, filled by the form reader through add().
class ZARVEL_WIDGETS_EXPORT TStatusPanels : public QObject
{
    Q_OBJECT

public:
    explicit TStatusPanels(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QObject *add() { return addPanel(); }
    TStatusPanel *addPanel();
    int count() const { return int(m_items.size()); }
    // The panel at index, or nullptr outside 0 .. count() - 1.
    TStatusPanel *item(int index) const { return m_items.value(index); }
    int indexOf(const TStatusPanel *panel) const;

Q_SIGNALS:
    void panelChanged(int index);
    void layoutChanged();

private:
    QList<TStatusPanel *> m_items;
};
