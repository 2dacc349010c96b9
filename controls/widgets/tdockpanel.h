#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

#include <zarvel/appearance/tpersistence.h>
#include <zarvel/core/formloaded.h>
#include <zarvel/form/tcontrol.h>
#include <zarvel/styling/ttoolbarstyler.h>

#include <zarvel/styling/stylerlink.h>

// The strip toolbars dock in. Its height follows its row of toolbars unless LockHeight is set;
// a toolbar dragged out of it floats in a tool window of its own and docks again where it was.
class ZARVEL_WIDGETS_EXPORT TDockPanel : public TControl, public Zarvel::FormLoaded
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::FormLoaded)
    Q_PROPERTY(bool LockHeight READ lockHeight WRITE setLockHeight)
    Q_PROPERTY(int MinimumSize READ minimumSizeSetting WRITE setMinimumSizeSetting)
    Q_PROPERTY(bool UseRunTimeHeight READ useRunTimeHeight WRITE setUseRunTimeHeight)
    Q_PROPERTY(TPersistence *Persistence READ persistence CONSTANT)
    Q_PROPERTY(TToolBarStyler *ToolBarStyler READ toolBarStyler WRITE setToolBarStyler)

public:
    explicit TDockPanel(QWidget *parent = nullptr);

    bool lockHeight() const { return m_lockHeight; }
    void setLockHeight(bool on);
    // The least height of the strip, also when it holds no toolbar.
    int minimumSizeSetting() const { return m_minimumSize; }
    void setMinimumSizeSetting(int size);
    // Recorded only: the height always follows the toolbars.
    bool useRunTimeHeight() const { return m_useRunTimeHeight; }
    void setUseRunTimeHeight(bool on) { m_useRunTimeHeight = on; }
    TPersistence *persistence() const { return m_persistence; }
    TToolBarStyler *toolBarStyler() const { return m_styler.get(); }
    void setToolBarStyler(TToolBarStyler *styler);

    // The height the row of toolbars needs: the lowest toolbar's bottom plus 1 px, never less
    // than MinimumSize. A toolbar floating away from the strip keeps its room in the row.
    int rowHeight() const;
    // The row of toolbars, as high as rowHeight() (the height the strip takes while aligned,
    // unless LockHeight is set) and as wide as its rightmost toolbar's end.
    QSize sizeHint() const override;

    void loaded() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TToolBarStyler &styler() const;
    // A toolbar moved, changed its size, showed, hid, came or went.
    void toolBarsChanged();

    bool m_lockHeight = false;
    int m_minimumSize = 3;
    bool m_useRunTimeHeight = false;
    TPersistence *m_persistence;
    StylerLink<TToolBarStyler> m_styler;
};
