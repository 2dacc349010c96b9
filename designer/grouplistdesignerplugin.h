#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// Puts TGroupList in Designer's widget box, under "Zarvel"; Designer's property editor shows
// the list's own properties (ItemHeight, GroupShowCount, ShowNodes, ...), its columns as a list
// of texts (columnLayout) and its preview line (previewActive, previewColumn, previewHeight). A
// form that holds the list names <zarvel/list/tgrouplist.h> for uic. In Designer itself a list
// shows a few sample rows, made again for every change of its columns; they are no property,
// so a saved form holds none.
class GroupListDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit GroupListDesignerPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    bool m_initialized = false;
    // Designer's own editor: set only inside Designer, where the sample rows are drawn.
    QDesignerFormEditorInterface *m_core = nullptr;
};
